#pragma once

#include "reports/reportpictures.h"

#include <QDate>
#include <QDialog>
#include <QPrinter>
#include <QString>

#include <memory>

class InventoryStore;
class QTreeWidgetItem;
class ReportView;

namespace Ui {
class ReportDialogClass;
}

// Shows the five reports of the open inventory, one at a time, and prints
// the one picked last. Every pick builds the report anew from the store's
// records; a long report arrives in parts while the dialog keeps answering.
class ReportDialog : public QDialog
{
    Q_OBJECT

public:
    ReportDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store);
    ~ReportDialog() override;

protected:
    void hideEvent(QHideEvent *event) override;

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
    // The date of the report picked last: what Print prints.
    QDate reportDate;
    // Lives as long as the dialog, so the print settings carry over between prints.
    QPrinter printer;
    // Pictures are decoded once per dialog, not at every pick or print.
    ReportPictureCache pictures;
    ReportView *view;
};
