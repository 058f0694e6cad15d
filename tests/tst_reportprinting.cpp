/*
 * Checks that printed reports break pages where a reader expects them. Each test builds an
 * inventory from SQL in a fresh temporary folder with load, prints one report to a PDF with print,
 * and reads the text of every page back through PdfPages. init and cleanup make and drop the
 * folder and store around each test function, so within a test load must come before print. The
 * checks count zero-padded item names across the joined pages, look for the title and date
 * repeated after page one, and for some reports read the page number from each page's last line.
 */
#include "pdfpages.h"
#include "reports/reportprinting.h"
#include "storage/inventorystore.h"
#include "testfiles.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Passed to every print, so the running line can be checked as "Fri Jan 5 2024".
const QDate reportDate(2024, 1, 5);
// The build must define VANTORO_SOURCE_DIR as a string literal, since the preprocessor joins it
// with "/examples" into one literal.
const QString examplesDir = QStringLiteral(VANTORO_SOURCE_DIR "/examples");

QString itemName(int number)
{
    // Padded to four digits with zeros, so 7 gives Widget0007 and 300 gives Widget0300. With equal
    // widths one name never lies inside another, so counting a name in page text counts only that
    // item, for numbers up to 9999.
    return QStringLiteral("Widget%1").arg(number, 4, 10, QLatin1Char('0'));
}

// The text of each page of a PDF file, first page first.
QStringList pageTexts(const QString &pdf)
{
    QStringList pages;
    const int count = PdfPages::pageCount(pdf);
    for (int page = 1; page <= count; ++page)
        pages << PdfPages::pageText(pdf, page);
    return pages;
}

// The words of a text in sorted order, ligatures spelt out.
QStringList sortedWords(const QString &text)
{
    // Compatibility normalisation turns ligature characters into their letters, and any run of
    // whitespace splits words, so line ends moved by a different page layout do not change the
    // result; sorting leaves only which words occur and how often.
    QStringList words = text.normalized(QString::NormalizationForm_KC)
                            .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// The pages (counted from 1) on which text stands.
QList<int> pagesHolding(const QStringList &pages, const QString &text)
{
    QList<int> found;
    // A page is listed once however often the text occurs on it, and an empty list means the text
    // is on no page; callers that need a single occurrence count it separately.
    for (int page = 0; page < pages.size(); ++page) {
        if (pages.at(page).contains(text))
            found << page + 1;
    }
    return found;
}

} // namespace

// Printed reports read like a document: page ends fall where a reader expects them.
class ReportPrintingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void groupHeadingsKeepTheirFirstRow_data();
    void groupHeadingsKeepTheirFirstRow();
    void itemBlocksAreNeverCut();
    void longListPrintsEveryRowOnceInOrder();
    void sampleReportsPrintEveryRowOnce_data();
    void sampleReportsPrintEveryRowOnce();
    void blankNameLastOnPagePrintsOnce_data();
    void blankNameLastOnPagePrintsOnce();
    void unknownReportPrintsOneEmptyPage();

private:
    void load(const QString &sql);
    QString print(const QString &reportId, const QPageSize &pageSize = QPageSize(QPageSize::A4));

    // Owned by the test: init makes both and cleanup deletes them, so every test function starts
    // with an empty folder and a new store.
    QTemporaryDir *m_dir = nullptr;
    InventoryStore *m_store = nullptr;
};

void ReportPrintingTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_store = new InventoryStore(nullptr);
}

void ReportPrintingTest::cleanup()
{
    delete m_store;
    m_store = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void ReportPrintingTest::load(const QString &sql)
{
    const QString path = m_dir->filePath(QStringLiteral("print.vtro"));
    // All statements run inside one BEGIN/COMMIT pair, as one transaction even for 2500 inserts;
    // an empty string gives just "BEGIN;COMMIT;".
    TestFiles::makeInventory(path, QStringLiteral("BEGIN;") + sql + QStringLiteral("COMMIT;"));
    QVERIFY(m_store->connectFile(path));
    QVERIFY(m_store->loadInventory());
}

QString ReportPrintingTest::print(const QString &reportId, const QPageSize &pageSize)
{
    // Named after the report, so printing the same report twice overwrites the first PDF; an empty
    // id gives ".pdf".
    const QString pdf = m_dir->filePath(reportId + QStringLiteral(".pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    PdfPages::toFile(&printer, pdf);
    printer.setPageSize(pageSize);
    printReport(m_store, reportId, reportDate, &printer);
    return pdf;
}

void ReportPrintingTest::groupHeadingsKeepTheirFirstRow_data()
{
    // Each row gives the report, the word its group headings use, and the title repeated on later
    // pages.
    QTest::addColumn<QString>("reportId");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("ItemsByCategory") << "ItemsByCategory"
                                     << "Category"
                                     << "Items By Category";
    QTest::newRow("ItemsByLocation") << "ItemsByLocation"
                                     << "Location"
                                     << "Items By Location";
}

void ReportPrintingTest::groupHeadingsKeepTheirFirstRow()
{
    // 300 items in 12 groups of 25: group ends fall all over the pages.
    QFETCH(QString, reportId);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QString sql;
    // Twelve categories and twelve locations, ids 1 to 12, so both kinds of report have twelve
    // groups.
    for (int group = 1; group <= 12; ++group) {
        sql += QStringLiteral("INSERT INTO category VALUES (%1, 'Shelf%1', 0);"
                              "INSERT INTO location VALUES (%1, 'Room%1', 0);")
                   .arg(group);
    }
    // The fifth and sixth values are number % 12 + 1 and number * 5 % 12 + 1: item 1 gets 2 and 6,
    // item 12 gets 1 and 1. As 5 and 12 share no factor, both sweep all twelve ids in each run of
    // twelve numbers, so every group holds 25 items under either grouping, each in a different
    // order.
    for (int number = 1; number <= 300; ++number) {
        sql += QStringLiteral("INSERT INTO item VALUES (%1, '%2', 'Acme', 'M1', %3, %4, 'S%1', "
                              "'2024-03-07', 1, 2.5, '', 0);")
                   .arg(number)
                   .arg(itemName(number))
                   .arg(number % 12 + 1)
                   .arg(number * 5 % 12 + 1);
    }
    load(sql);
    const QStringList pages = pageTexts(print(reportId));
    QVERIFY(pages.size() >= 6);

    const QString heading = kind + QStringLiteral(" Summary");
    for (int page = 0; page < pages.size(); ++page) {
        const QString &text = pages.at(page);
        // The heading's lines, its column titles and at least one item row
        // follow one another on the page.
        const qsizetype last = text.lastIndexOf(heading);
        // Only the page's last heading is checked, as it is the one that could be left at the foot
        // of a page with its rows pushed over.
        if (last >= 0) {
            // Positions count from the heading, which sits at 0, so each later part must lie
            // strictly after the one before; a heading with no item row after it on this page
            // gives row -1 and fails.
            const QString rest = text.mid(last);
            const qsizetype name = rest.indexOf(kind + QStringLiteral(" Name:"));
            const qsizetype value =
                rest.indexOf(QStringLiteral("Total ") + kind + QStringLiteral(" Value:"));
            const qsizetype titles = rest.indexOf(QStringLiteral("Item Name"));
            const qsizetype row = rest.indexOf(QStringLiteral("Widget"));
            QVERIFY2(name > 0 && value > name && titles > value && row > titles,
                     qPrintable(QStringLiteral("page %1:\n%2").arg(page + 1).arg(text)));
        }
        if (page > 0) {
            QVERIFY2(text.contains(title), qPrintable(QStringLiteral("page %1").arg(page + 1)));
            QVERIFY(text.contains(QStringLiteral("Fri Jan 5 2024")));
        }
    }
    // Across all pages each of the 300 names must appear exactly once, so no row is lost or
    // repeated at a page end, and there must be one heading per group.
    const QString all = pages.join(QLatin1Char('\n'));
    for (int number = 1; number <= 300; ++number)
        QCOMPARE(all.count(itemName(number)), 1);
    QCOMPARE(all.count(heading), 12);
}

void ReportPrintingTest::itemBlocksAreNeverCut()
{
    // 40 items with pictures: about three blocks fit a page.
    const QString wide =
        TestFiles::makePicture(m_dir->filePath(QStringLiteral("wide.png")), 400, 300);
    const QString tall =
        TestFiles::makePicture(m_dir->filePath(QStringLiteral("tall.png")), 300, 400);
    QString sql = QStringLiteral("INSERT INTO category VALUES (1, 'Art', 0);"
                                 "INSERT INTO location VALUES (1, 'Hall', 0);");
    // Odd item numbers take the wide picture, 400 by 300, and even ones the tall, 300 by 400.
    for (int number = 1; number <= 40; ++number) {
        sql += QStringLiteral("INSERT INTO item VALUES (%1, '%2', 'Maker%1', 'Model%1', 1, 1, "
                              "'S%1', '2024-03-07', 1, 2.5, '%3', 0);")
                   .arg(number)
                   .arg(itemName(number))
                   .arg(number % 2 ? wide : tall);
    }
    load(sql);
    const QString pdf = print(QStringLiteral("ItemListWithImage"));
    const QStringList pages = pageTexts(pdf);
    QVERIFY(pages.size() >= 8);

    for (int number = 1; number <= 40; ++number) {
        // The block's first, second and third lines on the same one page.
        const QList<int> page = pagesHolding(pages, itemName(number));
        // The name is on exactly one page and occurs there once, so no block is printed twice or
        // split across pages.
        QCOMPARE(page.size(), 1);
        QVERIFY2(pages.at(page.first() - 1).count(itemName(number)) == 1,
                 qPrintable(itemName(number)));
        // The trailing space stops Maker1 from matching Maker10 to Maker19; the maker and model
        // lines must share the name's page.
        QCOMPARE(pagesHolding(pages, QStringLiteral("Maker%1 ").arg(number)), page);
        QCOMPARE(pagesHolding(pages, QStringLiteral("Model%1 ").arg(number)), page);
    }
    for (int page = 1; page <= pages.size(); ++page) {
        // Every block that starts on a page ends there, picture included.
        const QString &text = pages.at(page - 1);
        // Each block on a page must bring its Location: line and one picture with it, so the three
        // counts are equal on every page.
        const int blocks = int(text.count(QStringLiteral("Item Name:")));
        QCOMPARE(int(text.count(QStringLiteral("Location:"))), blocks);
        QCOMPARE(PdfPages::pageImageCount(pdf, page), blocks);
        if (page > 1)
            QVERIFY(text.contains(QStringLiteral("Item List with Image")));
    }
}

void ReportPrintingTest::longListPrintsEveryRowOnceInOrder()
{
    // Long enough to be laid out in several parts: the pages run on where
    // one part ends and the next begins.
    QString sql = QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                                 "INSERT INTO location VALUES (1, 'Shed', 0);");
    for (int number = 1; number <= 2500; ++number) {
        sql += QStringLiteral("INSERT INTO item VALUES (%1, '%2', 'Acme', 'M1', 1, 1, 'S%1', "
                              "NULL, 1, 2.5, '', 0);")
                   .arg(number)
                   .arg(itemName(number));
    }
    load(sql);
    const QStringList pages = pageTexts(print(QStringLiteral("ItemList")));
    QVERIFY2(pages.size() >= 30, qPrintable(QString::number(pages.size())));
    // Each name's position must come after the previous one's, so rows print in item-number order;
    // starting at -1 lets Widget0001 stand anywhere.
    qsizetype previous = -1;
    const QString all = pages.join(QLatin1Char('\n'));
    for (int number = 1; number <= 2500; ++number) {
        QCOMPARE(all.count(itemName(number)), 1);
        QVERIFY2(all.indexOf(itemName(number)) > previous, qPrintable(itemName(number)));
        previous = all.indexOf(itemName(number));
    }
    for (int page = 1; page <= pages.size(); ++page) {
        // Blank lines are dropped, so the last entry is the page number; after page one the first
        // two lines are the running line with the date and the repeated column titles.
        const QStringList lines =
            pages.at(page - 1).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.constLast().trimmed(), QString::number(page));
        if (page > 1) {
            QVERIFY(lines.at(0).contains(QStringLiteral("Item List, Fri Jan 5 2024")));
            QVERIFY2(lines.at(1).contains(QStringLiteral("Item Name")), qPrintable(lines.at(1)));
        }
    }
}

void ReportPrintingTest::sampleReportsPrintEveryRowOnce_data()
{
    QTest::addColumn<QString>("reportId");
    QTest::addColumn<QPageSize>("pageSize");
    const QStringList reports = {QStringLiteral("ItemList"), QStringLiteral("FullItemList"),
                                 QStringLiteral("ItemListWithImage"),
                                 QStringLiteral("ItemsByCategory"),
                                 QStringLiteral("ItemsByLocation")};
    for (const QString &report : reports) {
        QTest::addRow("%s A4", qPrintable(report)) << report << QPageSize(QPageSize::A4);
        QTest::addRow("%s Letter", qPrintable(report)) << report << QPageSize(QPageSize::Letter);
    }
}

void ReportPrintingTest::sampleReportsPrintEveryRowOnce()
{
    // The last group's blank lines once made a page of their own.
    QFETCH(QString, reportId);
    QFETCH(QPageSize, pageSize);
    // The sample names its pictures relative to the working folder.
    const QString sample = m_dir->filePath(QStringLiteral("sample.vtro"));
    // The sample and every file of its pictures folder are copied into the test folder, with
    // pictures/ next to the copy, so relative picture names resolve once the working folder is
    // switched there.
    QVERIFY(QFile::copy(examplesDir + QStringLiteral("/sample.vtro"), sample));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("pictures")));
    const QStringList pictures =
        QDir(examplesDir + QStringLiteral("/pictures")).entryList(QDir::Files);
    for (const QString &picture : pictures) {
        QVERIFY(QFile::copy(examplesDir + QStringLiteral("/pictures/") + picture,
                            m_dir->filePath(QStringLiteral("pictures/") + picture)));
    }
    const QString workDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QVERIFY(m_store->connectFile(sample));
    QVERIFY(m_store->loadInventory());
    const QStringList pages = pageTexts(print(reportId, pageSize));
    QVERIFY(QDir::setCurrent(workDir));

    // The same words as on one page tall enough for all, besides the running
    // line and the page numbers; none of the pages holds nothing else.
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    // Same width, twenty times the height, ExactMatch so the size is not rounded to a named one:
    // A4's 210 by 297 mm becomes 210 by 5940 mm, which must hold the whole report on one page.
    // Both prints write reportId.pdf, so the first file's text has already been read.
    const QStringList whole = pageTexts(
        print(reportId, QPageSize(QSizeF(size.width(), 20 * size.height()), QPageSize::Millimeter,
                                  QString(), QPageSize::ExactMatch)));
    QCOMPARE(whole.size(), 1);
    QStringList words;
    // From each page the page number and, after page one, the running line are taken off; what is
    // left must hold some text, so no page carries only blank lines, and it joins the word pool.
    for (int page = 1; page <= pages.size(); ++page) {
        QStringList lines =
            pages.at(page - 1).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.takeLast().trimmed(), QString::number(page));
        if (page > 1)
            QVERIFY(lines.takeFirst().contains(QStringLiteral(", Fri Jan 5 2024")));
        QVERIFY2(!lines.join(QString()).trimmed().isEmpty(), qPrintable(QString::number(page)));
        words << lines;
    }
    // The single tall page has no running line, only its page number "1" to strip.
    QStringList wholeLines = whole.constFirst().trimmed().split(QLatin1Char('\n'));
    QCOMPARE(wholeLines.takeLast().trimmed(), QStringLiteral("1"));
    QCOMPARE(sortedWords(words.join(QLatin1Char('\n'))),
             sortedWords(wholeLines.join(QLatin1Char('\n'))));
}

void ReportPrintingTest::blankNameLastOnPagePrintsOnce_data()
{
    QTest::addColumn<QString>("reportId");
    QTest::addColumn<QPageSize>("pageSize");
    const QStringList reports = {QStringLiteral("ItemList"), QStringLiteral("FullItemList"),
                                 QStringLiteral("ItemsByCategory")};
    for (const QString &report : reports) {
        QTest::addRow("%s A4", qPrintable(report)) << report << QPageSize(QPageSize::A4);
        QTest::addRow("%s Letter", qPrintable(report)) << report << QPageSize(QPageSize::Letter);
    }
}

void ReportPrintingTest::blankNameLastOnPagePrintsOnce()
{
    // Every other name is only spaces: such a row is a table row, a little
    // taller than the rows around it, and rows of both kinds end pages.
    QFETCH(QString, reportId);
    QFETCH(QPageSize, pageSize);
    QString sql = QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                                 "INSERT INTO location VALUES (1, 'Shed', 0);");
    // Odd items get a name of three spaces, even ones "Name"; WidgetNNNN goes in the third value,
    // so every row can be found and ordered whatever its name.
    for (int number = 1; number <= 150; ++number) {
        sql += QStringLiteral("INSERT INTO item VALUES (%1, '%2', '%3', 'M1', 1, 1, 'S', "
                              "NULL, 1, 2.5, '', 0);")
                   .arg(number)
                   .arg(number % 2 ? QStringLiteral("   ") : QStringLiteral("Name"))
                   .arg(itemName(number));
    }
    load(sql);
    const QStringList pages = pageTexts(print(reportId, pageSize));
    QVERIFY(pages.size() >= 3);
    const QString all = pages.join(QLatin1Char('\n'));
    qsizetype previous = -1;
    for (int number = 1; number <= 150; ++number) {
        QVERIFY2(all.count(itemName(number)) == 1, qPrintable(itemName(number)));
        QVERIFY(all.indexOf(itemName(number)) > previous);
        previous = all.indexOf(itemName(number));
    }
    // Every page carries at least one row, so none holds only headings, blank lines and a page
    // number.
    for (const QString &page : pages)
        QVERIFY(page.contains(QStringLiteral("Widget")));
}

void ReportPrintingTest::unknownReportPrintsOneEmptyPage()
{
    load(QString());
    const QString pdf = print(QString());
    QCOMPARE(PdfPages::pageCount(pdf), 1);
    QCOMPARE(PdfPages::text(pdf).simplified(), QStringLiteral("1"));
}

QTEST_MAIN(ReportPrintingTest)
#include "tst_reportprinting.moc"
