#include "reports/reportdialog.h"

#include "reports/reportprintjob.h"
#include "reports/reportsections.h"
#include "reports/reportview.h"
#include "ui_reportdialog.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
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
    // No row is highlighted until one is picked, so that the first key (Down
    // or Home) picks the first report rather than the row below it.
    ui->reportsTreeWidget->setCurrentIndex(QModelIndex());
    ui->reportsTreeWidget->viewport()->installEventFilter(this);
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

bool ReportDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->reportsTreeWidget->viewport() && event->type() == QEvent::MouseButtonPress)
        selectionChangesAtPress = selectionChanges;
    return QDialog::eventFilter(watched, event);
}

void ReportDialog::on_reportsTreeWidget_itemSelectionChanged()
{
    ++selectionChanges;
    updateReportId();
    if (!reportId.isEmpty())
        showSelectedReport();
}

void ReportDialog::on_reportsTreeWidget_itemClicked(QTreeWidgetItem *, int)
{
    // A click on the report shown builds it anew.
    if (selectionChanges != selectionChangesAtPress)
        return;
    updateReportId();
    showSelectedReport();
}

void ReportDialog::updateReportId()
{
    // A click that empties the selection keeps the report picked before.
    const QList<QTreeWidgetItem *> selected = ui->reportsTreeWidget->selectedItems();
    for (const QTreeWidgetItem *row : selected) {
        reportId = row->data(0, Qt::UserRole).toString();
        reportTitle = row->text(0);
    }
}

void ReportDialog::showSelectedReport()
{
    // The view empties the browser: it shows a new, empty document.
    reportDate = QDate::currentDate();
    view->show(reportContent(store, reportId, reportDate));
    ui->printButton->setEnabled(true);
}

void ReportDialog::on_printButton_clicked()
{
    printReport();
}

void ReportDialog::printReport()
{
    // What is printed is the report picked last, whole, however much of it
    // has arrived in the browser.
    nameOutputFile();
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

void ReportDialog::nameOutputFile()
{
    // Printing to a file offers the report's name, in the folder printed to
    // last (the home folder at first); a name chosen for this report stays.
    // A real printer is left chosen: naming a PDF file would choose the file.
    printer.setDocName(reportTitle);
    if (printer.outputFormat() != QPrinter::PdfFormat ||
        (outputFileReport == reportId && !printer.outputFileName().isEmpty()))
        return;
    const QString folder = printer.outputFileName().isEmpty()
                               ? QDir::homePath()
                               : QFileInfo(printer.outputFileName()).absolutePath();
    printer.setOutputFileName(QDir(folder).filePath(reportTitle + QStringLiteral(".pdf")));
    outputFileReport = reportId;
}

void ReportDialog::on_cancelButton_clicked()
{
    close();
}
