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
// the one picked last. Every pick (a click, or moving the highlight with the
// keyboard) builds the report anew from the store's records; a long report
// arrives in parts while the dialog keeps answering. Print is enabled once a
// report is shown, and Enter never prints.
class ReportDialog : public QDialog
{
    Q_OBJECT

public:
    ReportDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store);
    ~ReportDialog() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void on_printButton_clicked();
    void on_reportsTreeWidget_itemClicked(QTreeWidgetItem *item, int column);
    void on_reportsTreeWidget_itemSelectionChanged();
    void on_cancelButton_clicked();

private:
    void fillReportsTree();
    void updateReportId();
    void showSelectedReport();
    void nameOutputFile();
    void printReport();

    std::unique_ptr<Ui::ReportDialogClass> ui;
    InventoryStore *store;
    QString reportId;
    // The report's name as the list shows it: the name of its PDF file.
    QString reportTitle;
    // The report the printer's output file was named for.
    QString outputFileReport;
    // Selection changes so far, and their count when the mouse was pressed:
    // a click that changed the selection has shown its report already.
    int selectionChanges = 0;
    int selectionChangesAtPress = 0;
    // The date of the report picked last: what Print prints.
    QDate reportDate;
    // Lives as long as the dialog, so the print settings carry over between prints.
    QPrinter printer;
    // Pictures are decoded once per dialog, not at every pick or print.
    ReportPictureCache pictures;
    ReportView *view;
};
