#pragma once

#include <QDialog>
#include <QPrinter>
#include <QString>

#include <memory>

class InventoryStore;
class QTreeWidgetItem;

namespace Ui {
class ReportDialogClass;
}

// Shows the five reports of the open inventory, one at a time, and prints
// the one shown. Every pick builds the report anew from the store's records.
class ReportDialog : public QDialog
{
    Q_OBJECT

public:
    ReportDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store);
    ~ReportDialog() override;

private slots:
    void on_printButton_clicked();
    void on_reportsTreeWidget_itemClicked(QTreeWidgetItem *item, int column);
    void on_cancelButton_clicked();

private:
    void fillReportsTree();
    void updateReportId();
    void showSelectedReport();
    void printReport();

    std::unique_ptr<Ui::ReportDialogClass> ui;
    InventoryStore *store;
    QString reportId;
    QString reportHtml;
    // Lives as long as the dialog, so the print settings carry over between prints.
    QPrinter printer;
};
