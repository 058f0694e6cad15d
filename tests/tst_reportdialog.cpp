#include "modalanswerer.h"
#include "model/valueformat.h"
#include "reports/reportdialog.h"
#include "reports/reporthtml.h"
#include "reports/reportprinting.h"
#include "storage/inventorystore.h"
#include "testfiles.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The text of a PDF file as pdftotext reads it.
QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPageCount(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(60000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    return pages.match(info).captured(1).toInt();
}

QString itemName(int number)
{
    return QStringLiteral("Widget%1").arg(number, 4, 10, QLatin1Char('0'));
}

} // namespace

class ReportDialogTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void init();
    void cleanup();

    void opensOnPleaseSelect();
    void buildsReportAtEveryClick();
    void deselectingClickRebuildsSameReport();
    void printWithNothingPickedPrintsEmptyDocument();
    void printKeepsSettingsWhileOpen();
    void cancelCloses();
    void picturesAreHandedOverAtReportSize();
    void largeReportPrintsEveryItem_data();
    void largeReportPrintsEveryItem();

private:
    void load(const QString &extraSql);
    void clickRow(ReportDialog &dialog, int row, Qt::KeyboardModifiers modifiers = {});
    // Answers the next print dialog with printing to a PDF file at path;
    // shownFile receives the output file the dialog offered.
    void printToFile(ModalAnswerer &answerer, const QString &path, QString *shownFile = nullptr);

    QTemporaryDir *m_dir = nullptr;
    InventoryStore *m_store = nullptr;
    QString m_path;
};

void ReportDialogTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_store = new InventoryStore(nullptr);
    m_path = m_dir->filePath(QStringLiteral("reports.vtro"));
}

void ReportDialogTest::cleanup()
{
    delete m_store;
    m_store = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void ReportDialogTest::load(const QString &extraSql)
{
    TestFiles::makeInventory(m_path, extraSql);
    QVERIFY(m_store->connectFile(m_path));
    QVERIFY(m_store->loadInventory());
}

void ReportDialogTest::clickRow(ReportDialog &dialog, int row, Qt::KeyboardModifiers modifiers)
{
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));
    QVERIFY(tree);
    const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
    QVERIFY(rect.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void ReportDialogTest::printToFile(ModalAnswerer &answerer, const QString &path, QString *shownFile)
{
    answerer.expect([&answerer, path, shownFile](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!qobject_cast<QPrintDialog *>(modal) || !edit) {
            answerer.unexpected << QStringLiteral("not a print dialog: ") + modal->windowTitle();
            ModalAnswerer::rejectLater(modal);
            return;
        }
        if (shownFile)
            *shownFile = edit->text();
        edit->setText(path);
        ModalAnswerer::acceptLater(modal);
    });
}

void ReportDialogTest::opensOnPleaseSelect()
{
    load(QString());
    ReportDialog dialog(nullptr, {}, m_store);
    QCOMPARE(dialog.objectName(), QStringLiteral("ReportDialogClass"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Reports"));
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
    QVERIFY(browser);
    QCOMPARE(browser->toPlainText().trimmed(), QStringLiteral("Please select a report"));

    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));
    QVERIFY(tree);
    QCOMPARE(tree->columnCount(), 1);
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Reports"));
    const QStringList titles = {"Item List", "Full Item List", "Item List with Image",
                                "Items By Category", "Items By Location"};
    const QStringList ids = {"ItemList", "FullItemList", "ItemListWithImage", "ItemsByCategory",
                             "ItemsByLocation"};
    QCOMPARE(tree->topLevelItemCount(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(tree->topLevelItem(i)->text(0), titles.at(i));
        QCOMPARE(tree->topLevelItem(i)->data(0, Qt::UserRole).toString(), ids.at(i));
    }
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("printButton")));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("cancelButton")));
}

void ReportDialogTest::buildsReportAtEveryClick()
{
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'Hammer', 'Acme', '', 1, 2, '', NULL, 1, 5, '', 0);"));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));

    const QStringList titles = {"Item List", "Full Item List", "Item List with Image",
                                "Items By Category", "Items By Location"};
    for (int row = 0; row < titles.size(); ++row) {
        clickRow(dialog, row);
        const QString text = browser->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Report:\n") + titles.at(row)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Hammer")));
    }

    TestFiles::sqlite(
        m_path,
        QStringLiteral(
            "INSERT INTO item VALUES (4, 'Saw', 'Acme', '', 1, 2, '', NULL, 1, 5, '', 0);"));
    QVERIFY(m_store->loadInventory());
    clickRow(dialog, 0);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Saw")));
}

void ReportDialogTest::deselectingClickRebuildsSameReport()
{
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
    auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("reportsTreeWidget"));

    clickRow(dialog, 3);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Category Name:\nTools")));
    TestFiles::sqlite(m_path, QStringLiteral("UPDATE category SET name = 'Toys' WHERE id = 1;"));
    QVERIFY(m_store->loadInventory());
    clickRow(dialog, 3, Qt::ControlModifier);
    QVERIFY(tree->selectedItems().isEmpty());
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Category Name:\nToys")));
}

void ReportDialogTest::printWithNothingPickedPrintsEmptyDocument()
{
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString pdf = m_dir->filePath(QStringLiteral("empty.pdf"));
    ModalAnswerer answerer;
    printToFile(answerer, pdf);
    dialog.findChild<QPushButton *>(QStringLiteral("printButton"))->click();
    QVERIFY(answerer.waitAllAnswered());
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
    QVERIFY(QFileInfo::exists(pdf));
    QCOMPARE(pdfPageCount(pdf), 1);
    // At most the page number that the document's printing adds.
    const QString text = pdfText(pdf).simplified();
    QVERIFY2(text.isEmpty() || text == QLatin1String("1"), qPrintable(text));
    QVERIFY(dialog.isVisible());
}

void ReportDialogTest::printKeepsSettingsWhileOpen()
{
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'Hammer', 'Acme', '', 1, 2, '', NULL, 1, 5, '', 0);"));
    const QString pdf = m_dir->filePath(QStringLiteral("items.pdf"));
    {
        ReportDialog dialog(nullptr, {}, m_store);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        clickRow(dialog, 0);
        auto *printButton = dialog.findChild<QPushButton *>(QStringLiteral("printButton"));

        ModalAnswerer answerer;
        printToFile(answerer, pdf);
        printButton->click();
        QVERIFY(answerer.waitAllAnswered());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Report Summary")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Hammer")));

        // The second print offers the file chosen the first time; cancelling
        // prints nothing.
        QString shownFile;
        answerer.expect([&shownFile](QWidget *modal) {
            if (auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("filename")))
                shownFile = edit->text();
            ModalAnswerer::rejectLater(modal);
        });
        QVERIFY(QFile::remove(pdf));
        printButton->click();
        QVERIFY(answerer.waitAllAnswered());
        QCOMPARE(shownFile, pdf);
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
    }

    // A new dialog starts from the printer defaults.
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ModalAnswerer answerer;
    QString shownFile;
    answerer.expect([&shownFile](QWidget *modal) {
        if (auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("filename")))
            shownFile = edit->text();
        ModalAnswerer::rejectLater(modal);
    });
    dialog.findChild<QPushButton *>(QStringLiteral("printButton"))->click();
    QVERIFY(answerer.waitAllAnswered());
    QVERIFY(shownFile != pdf);
}

void ReportDialogTest::cancelCloses()
{
    load(QString());
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void ReportDialogTest::picturesAreHandedOverAtReportSize()
{
    // A big photo reaches the report's document at the size it is shown, not
    // decoded at full size; a broken picture is simply left to the document.
    const QString photo =
        TestFiles::makePicture(m_dir->filePath(QStringLiteral("Ann's photo #1.png")), 1600, 1200);
    const QString broken = m_dir->filePath(QStringLiteral("broken.png"));
    TestFiles::writeBytes(broken, "no picture");
    load(QStringLiteral(
             "INSERT INTO category VALUES (1, 'Art', 0);"
             "INSERT INTO location VALUES (1, 'Hall', 0);"
             "INSERT INTO item VALUES (1, 'Print', '', '', 1, 1, '', NULL, 1, 5, '%1', 0);"
             "INSERT INTO item VALUES (2, 'Sketch', '', '', 1, 1, '', NULL, 1, 5, '%2', 0);")
             .arg(QString(photo).replace(QLatin1Char('\''), QStringLiteral("''")), broken));
    ReportDialog dialog(nullptr, {}, m_store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    clickRow(dialog, 2);
    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("reportTextBrowser"));
    const QVariant shown = browser->document()->resource(QTextDocument::ImageResource,
                                                         QUrl(ValueFormat::imageSource(photo)));
    QCOMPARE(shown.value<QImage>().size(), QSize(200, 150));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Sketch")));
}

void ReportDialogTest::largeReportPrintsEveryItem_data()
{
    // One report of each layout: one long striped table, a block per item,
    // and a striped table per group. About 50 rows or 9 blocks fit a page.
    QTest::addColumn<QString>("reportId");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("maxPages");
    QTest::newRow("ItemList") << "ItemList" << 15 << 30;
    QTest::newRow("ItemListWithImage") << "ItemListWithImage" << 90 << 150;
    QTest::newRow("ItemsByCategory") << "ItemsByCategory" << 15 << 35;
}

void ReportDialogTest::largeReportPrintsEveryItem()
{
    QFETCH(QString, reportId);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);
    QString sql;
    for (int category = 1; category <= 5; ++category)
        sql += QStringLiteral("INSERT INTO category VALUES (%1, 'Section%1', 0);").arg(category);
    for (int location = 1; location <= 4; ++location)
        sql += QStringLiteral("INSERT INTO location VALUES (%1, 'Room%1', 0);").arg(location);
    for (int number = 1; number <= 1000; ++number) {
        sql += QStringLiteral("INSERT INTO item VALUES (%1, '%2', 'Acme', 'M1', %3, %4, 'S%1', "
                              "'2024-03-07', 1, 2.5, '', 0);")
                   .arg(number)
                   .arg(itemName(number))
                   .arg(number % 5 + 1)
                   .arg(number % 4 + 1);
    }
    load(sql);

    const QString pdf = m_dir->filePath(QStringLiteral("large.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printReportHtml(buildReport(m_store, reportId, QDate::currentDate()), &printer, m_store);

    const QString text = pdfText(pdf);
    QStringList missing;
    for (int number = 1; number <= 1000; ++number) {
        if (text.count(itemName(number)) != 1)
            missing << itemName(number);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
    QVERIFY(text.contains(QStringLiteral("Total Items:")));
    QVERIFY(text.contains(QStringLiteral("$2,500.00")));
    const int pages = pdfPageCount(pdf);
    QVERIFY2(pages >= minPages && pages <= maxPages, qPrintable(QString::number(pages)));
}

QTEST_MAIN(ReportDialogTest)
#include "tst_reportdialog.moc"
