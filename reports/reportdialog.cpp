#include "reports/reportdialog.h"

#include "reports/reporthtml.h"
#include "reports/reportpictures.h"
#include "reports/reportprinting.h"
#include "ui_reportdialog.h"

#include <QDate>
#include <QGuiApplication>
#include <QIcon>
#include <QPrintDialog>
#include <QTreeWidgetItem>

ReportDialog::ReportDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store)
    : QDialog(parent, flags), ui(std::make_unique<Ui::ReportDialogClass>()), store(store),
      printer(QPrinter::ScreenResolution)
{
    ui->setupUi(this);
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
    // Laying out thousands of rows takes seconds: show that the dialog works.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ui->reportTextBrowser->setText(QString());
    reportHtml = buildReport(store, reportId, QDate::currentDate());
    if (reportHtml.contains(QLatin1String("<img")))
        addReportPictures(ui->reportTextBrowser->document(), store);
    ui->reportTextBrowser->setHtml(reportHtml);
    QGuiApplication::restoreOverrideCursor();
}

void ReportDialog::on_printButton_clicked()
{
    printReport();
}

void ReportDialog::printReport()
{
    // What is printed is the report built last, not the browser's page.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    printReportHtml(reportHtml, &printer, store);
    QGuiApplication::restoreOverrideCursor();
}

void ReportDialog::on_cancelButton_clicked()
{
    close();
}
