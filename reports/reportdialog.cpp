#include "reports/reportdialog.h"

#include "reports/reportprintjob.h"
#include "reports/reportsections.h"
#include "reports/reportview.h"
#include "ui_reportdialog.h"

#include <QDate>
#include <QGuiApplication>
#include <QIcon>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QTreeWidgetItem>

ReportDialog::ReportDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store)
    : QDialog(parent, flags), ui(std::make_unique<Ui::ReportDialogClass>()), store(store),
      printer(QPrinter::ScreenResolution), view(nullptr)
{
    ui->setupUi(this);
    view = new ReportView(ui->reportTextBrowser, &pictures, this);
    ui->reportsTreeWidget->setHeaderLabels({QStringLiteral("Reports")});
    printer.setFullPage(true);
    ui->reportTextBrowser->setHtml(
        QStringLiteral("<html><body><center><br><br><br><br><h1>Please select a "
                       "report</h1></center></body></html>"));
    fillReportsTree();
}

ReportDialog::~ReportDialog() = default;

void ReportDialog::fillReportsTree()
{
    const QIcon icon(QStringLiteral(":/Vantoro/Resources/report.png"));
    const QList<QPair<QString, QString>> reports = {
        {QStringLiteral("Item List"), QStringLiteral("ItemList")},
        {QStringLiteral("Full Item List"), QStringLiteral("FullItemList")},
        {QStringLiteral("Item List with Image"), QStringLiteral("ItemListWithImage")},
        {QStringLiteral("Items By Category"), QStringLiteral("ItemsByCategory")},
        {QStringLiteral("Items By Location"), QStringLiteral("ItemsByLocation")},
    };
    for (const auto &report : reports) {
        auto *row = new QTreeWidgetItem;
        row->setText(0, report.first);
        row->setIcon(0, icon);
        row->setData(0, Qt::UserRole, report.second);
        ui->reportsTreeWidget->addTopLevelItem(row);
    }
}

void ReportDialog::hideEvent(QHideEvent *event)
{
    // Closing stops a report that is still arriving.
    view->stop();
    QDialog::hideEvent(event);
}

void ReportDialog::on_reportsTreeWidget_itemClicked(QTreeWidgetItem *, int)
{
    updateReportId();
    showSelectedReport();
}

void ReportDialog::updateReportId()
{
    // A click that empties the selection keeps the report picked before.
    const QList<QTreeWidgetItem *> selected = ui->reportsTreeWidget->selectedItems();
    for (const QTreeWidgetItem *row : selected)
        reportId = row->data(0, Qt::UserRole).toString();
}

void ReportDialog::showSelectedReport()
{
    // The view empties the browser: it shows a new, empty document.
    reportDate = QDate::currentDate();
    view->show(reportContent(store, reportId, reportDate));
}

void ReportDialog::on_printButton_clicked()
{
    printReport();
}

void ReportDialog::printReport()
{
    // What is printed is the report picked last, whole, however much of it
    // has arrived in the browser.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QProgressDialog progress(tr("Printing the report..."), tr("Cancel"), 0, 1, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    ReportPrintJob job(store, reportId, reportDate, &pictures);
    job.setProgress([&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    job.print(&printer);
    QGuiApplication::restoreOverrideCursor();
}

void ReportDialog::on_cancelButton_clicked()
{
    close();
}
