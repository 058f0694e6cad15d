/*
 * Checks the exact HTML that buildReport produces for the five report ids, using an inventory file
 * built for each test from extra SQL. The helpers in the anonymous namespace rebuild the expected
 * fragments: the summary frame, the column headers, the striped rows and the group summaries. With
 * them a test can compare a whole report or search it for one piece. For each test function and
 * data row, init makes a fresh temporary directory and store, load writes and opens the inventory,
 * and cleanup deletes both. So load must run after init and before any buildReport call.
 */
#include "reports/reporthtml.h"
#include "storage/inventorystore.h"
#include "testfiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// frameStart expects this date to print in the summary as "Fri Jan 5 2024".
const QDate reportDate(2024, 1, 5);

// Opens the nested table that holds each summary block, item table and picture block;
// sectionClosing is its usual close.
const QString sectionOpening =
    QStringLiteral("<tr><td><table width='100%' cellspacing='0' cellpadding='2'>");
const QString sectionClosing = QStringLiteral("</table></td></tr>");
// A thin grey row drawn after the summary and after each picture block. It has no bordercolor, so
// rowColours never counts it as a striped row.
const QString separator =
    QStringLiteral("<tr bgcolor='LightGrey' width='100%'><td height='5'></td></tr>");
// Six columns used by ItemList and by each group's item table in the grouped reports; Model,
// Serial Number and Date Acquired appear only in the full header.
const QString shortHeader = QStringLiteral(
    "<tr><td><b><u>Item Name</b></u></td><td><b><u>Manufacturer</b></u></td><td><b><u>Category"
    "</b></u></td><td><b><u>Location</b></u></td><td><b><u>Quantity</b></u></td><td><b><u>Value"
    "</b></u></td></tr>");
const QString fullHeader = QStringLiteral(
    "<tr><td><b><u>Item Name</b></u></td><td><b><u>Manufacturer</b></u></td><td><b><u>Model</b>"
    "</u></td><td><b><u>Category</b></u></td><td><b><u>Location</b></u></td><td><b><u>Serial "
    "Number</b></u></td><td><b><u>Date Acquired</b></u></td><td><b><u>Quantity</b></u></td><td>"
    "<b><u>Value</b></u></td></tr>");
// This is frameClosing preceded by "</td></tr>". The expected outputs end ItemList and
// FullItemList with it, while the picture and grouped reports end with frameClosing alone.
const QString listClosing = QStringLiteral("</td></tr></table></center></body></html>");
const QString frameClosing = QStringLiteral("</table></center></body></html>");

// The head and summary block of a report up to and including the separator.
QString frameStart(const QString &title, int items, int categories, int locations,
                   const QString &totalValue)
{
    // `.arg` binds tighter than `+`, so only the last literal is filled in: items, categories and
    // locations replace %1 to %3 in turn, then totalValue replaces %4. The title is joined in
    // outside the arg calls, so a % in it is never substituted.
    return QStringLiteral("<html><head><title>") + title +
           QStringLiteral("</title></head><body><center><table width='100%'>") + sectionOpening +
           QStringLiteral("<tr><td><b><u>Report Summary</u></b></td><td></td></tr>"
                          "<tr><td><b>Report:</b></td><td>") +
           title +
           QStringLiteral("</td></tr><tr><td><b>Report Date:</b></td><td>Fri Jan 5 2024</td></tr>"
                          "<tr><td><b>Total Items:</b></td><td>%1</td></tr>"
                          "<tr><td><b>Total Categories:</b></td><td>%2</td></tr>"
                          "<tr><td><b>Total Locations:</b></td><td>%3</td></tr>"
                          "<tr><td><b>Total Value:</b></td><td>%4</td></tr>")
               .arg(items)
               .arg(categories)
               .arg(locations)
               .arg(totalValue) +
           sectionClosing + separator;
}

// Maps a report id to the title the report is expected to print; an unknown id yields an empty
// QString from QHash::value.
QString titleOf(const QString &reportId)
{
    // Static, so the table is built once on first use and shared by all later calls.
    static const QHash<QString, QString> titles = {
        {QStringLiteral("ItemList"), QStringLiteral("Item List")},
        {QStringLiteral("FullItemList"), QStringLiteral("Full Item List")},
        {QStringLiteral("ItemListWithImage"), QStringLiteral("Item List with Image")},
        {QStringLiteral("ItemsByCategory"), QStringLiteral("Items By Category")},
        {QStringLiteral("ItemsByLocation"), QStringLiteral("Items By Location")},
    };
    return titles.value(reportId);
}

// %1 appears twice, so one colour fills both bgcolor and bordercolor. For example, ("White",
// {"A","B"}) gives "<tr bgcolor='White' bordercolor='White'><td>A</td><td>B</td></tr>". An empty
// list still gives one empty cell.
QString stripedRow(const QString &colour, const QStringList &cells)
{
    return QStringLiteral("<tr bgcolor='%1' bordercolor='%1'><td>").arg(colour) +
           cells.join(QStringLiteral("</td><td>")) + QStringLiteral("</td></tr>");
}

// The multi-argument arg replaces %1 to %4 in one pass, so a group name that contains "%2" is not
// substituted again. It takes only strings, which is why the count goes through QString::number.
QString groupSummary(const QString &kind, const QString &name, int count, const QString &value)
{
    return sectionOpening +
           QStringLiteral("<tr><td><b><u>%1 Summary</u></b></td><td></td></tr>"
                          "<tr><td><b>%1 Name:</b></td><td>%2</td></tr>"
                          "<tr><td><b>Total %1 Items:</b></td><td>%3</td></tr>"
                          "<tr><td><b>Total %1 Value:</b></td><td>%4</td></tr>")
               .arg(kind, name, QString::number(count), value) +
           sectionClosing;
}

// Ends each group in the grouped reports, after the group's item table has been closed with
// sectionClosing.
const QString groupEnd = QStringLiteral("<tr width='100%'><td><br><br></td></tr>");

// The row colours of the striped rows in html, in order.
QStringList rowColours(const QString &html)
{
    QStringList colours;
    // The backreference \1 accepts a row only when bordercolor repeats the bgcolor. This matches
    // the rows from stripedRow and skips the separator, which has no bordercolor.
    static const QRegularExpression row(QStringLiteral("<tr bgcolor='(\\w+)' bordercolor='\\1'>"));
    QRegularExpressionMatchIterator it = row.globalMatch(html);
    while (it.hasNext())
        colours << it.next().captured(1);
    return colours;
}

// Turns text into an SQL string literal by doubling each apostrophe, so "it's" becomes 'it''s'.
// The copy is needed because replace changes the string in place and text is const.
QString sqlText(const QString &text)
{
    QString quoted = text;
    return QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

// Each slot loads its own inventory and calls buildReport(m_store, id, reportDate), then compares
// the result with fragments from the namespace helpers.
class ReportHtmlTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and before each data row, so no test sees
    // another's store or files.
    void init();
    void cleanup();

    void emptyInventory_data();
    void emptyInventory();
    void unknownReportIsEmpty();
    void itemList();
    void fullItemList_data();
    void fullItemList();
    void itemListWithImage();
    void pictureRow_data();
    void pictureRow();
    void itemWithoutPicture();
    void groupedReports_data();
    void groupedReports();
    void groupWithoutItems_data();
    void groupWithoutItems();
    void summaryCountsRecordsAndValues_data();
    void summaryCountsRecordsAndValues();
    void groupValueIsPerGroupSum();
    void listStripesRunThrough();
    void groupStripesStartAfresh();
    void itemWithoutCategoryIsInNoGroup();
    void sameNamesFormTwoGroups();
    void textsStayUnescaped();
    void rowsAndGroupsFollowIds_data();
    void rowsAndGroupsFollowIds();

private:
    // Writes an inventory file named reports.vtro in the temporary directory, with extraSql
    // applied, then connects the store to it and loads it.
    void load(const QString &extraSql);

    // Both are owned by the test object, made in init and deleted in cleanup.
    QTemporaryDir *m_dir = nullptr;
    InventoryStore *m_store = nullptr;
};

void ReportHtmlTest::init()
{
    // The directory and everything written in it are removed when it is deleted in cleanup.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Created without a parent, so only cleanup frees it.
    m_store = new InventoryStore(nullptr);
}

void ReportHtmlTest::cleanup()
{
    // The store is released first, before the directory holding the file it is connected to is
    // removed.
    delete m_store;
    m_store = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void ReportHtmlTest::load(const QString &extraSql)
{
    const QString path =
        TestFiles::makeInventory(m_dir->filePath(QStringLiteral("reports.vtro")), extraSql);
    QVERIFY(m_store->connectFile(path));
    QVERIFY(m_store->loadInventory());
}

void ReportHtmlTest::emptyInventory_data()
{
    QTest::addColumn<QString>("reportId");
    QTest::addColumn<QString>("body");
    // With no records, the two list reports still print their section opening and column header.
    // The three reports below print nothing after the summary frame except its closing.
    QTest::newRow("ItemList") << "ItemList" << sectionOpening + shortHeader + listClosing;
    QTest::newRow("FullItemList") << "FullItemList" << sectionOpening + fullHeader + listClosing;
    QTest::newRow("ItemListWithImage") << "ItemListWithImage" << frameClosing;
    QTest::newRow("ItemsByCategory") << "ItemsByCategory" << frameClosing;
    QTest::newRow("ItemsByLocation") << "ItemsByLocation" << frameClosing;
}

void ReportHtmlTest::emptyInventory()
{
    QFETCH(QString, reportId);
    QFETCH(QString, body);
    load(QString());
    // An empty inventory gives zero counts and a total value of "$0.00".
    QCOMPARE(buildReport(m_store, reportId, reportDate),
             frameStart(titleOf(reportId), 0, 0, 0, QStringLiteral("$0.00")) + body);
}

void ReportHtmlTest::unknownReportIsEmpty()
{
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"));
    // Both an empty id and the lower-case "itemlist" give an empty string, so report ids are
    // matched exactly, case included.
    QVERIFY(buildReport(m_store, QString(), reportDate).isEmpty());
    QVERIFY(buildReport(m_store, QStringLiteral("itemlist"), reportDate).isEmpty());
}

void ReportHtmlTest::itemList()
{
    // Item columns as these tests use them: id, name, manufacturer, model, category id, location
    // id, serial, date acquired, quantity, value, picture path, and a flag that is 1 for records
    // left out of the totals.
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'Hammer', 'Acme', 'H1', 1, 2, 'S-1', '2024-03-07', 3, "
        "1000, '', 0);"));
    // Total Value is quantity × value, 3 × 1000 = $3,000.00, while the row shows the unit value
    // $1,000.00 with thousands separators.
    QCOMPARE(buildReport(m_store, QStringLiteral("ItemList"), reportDate),
             frameStart(QStringLiteral("Item List"), 1, 1, 1, QStringLiteral("$3,000.00")) +
                 sectionOpening + shortHeader +
                 stripedRow(QStringLiteral("LightGrey"),
                            {"Hammer", "Acme", "Tools", "Garage", "3", "$1,000.00"}) +
                 listClosing);
}

void ReportHtmlTest::fullItemList_data()
{
    QTest::addColumn<QString>("dateSql");
    QTest::addColumn<QString>("dateText");
    // A stored date '2024-03-07' is expected as month/day/year, "03/07/2024"; a NULL date gives an
    // empty cell.
    QTest::newRow("dated") << "'2024-03-07'"
                           << "03/07/2024";
    QTest::newRow("undated") << "NULL"
                             << "";
}

void ReportHtmlTest::fullItemList()
{
    QFETCH(QString, dateSql);
    QFETCH(QString, dateText);
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                        "INSERT INTO location VALUES (2, 'Garage', 0);"
                        "INSERT INTO item VALUES (3, 'Hammer', 'Acme', 'H1', 1, 2, 'S-1', %1, 3, "
                        "19.99, '', 0);")
             .arg(dateSql));
    // 3 × 19.99 = 59.97, shown as "$59.97".
    QCOMPARE(buildReport(m_store, QStringLiteral("FullItemList"), reportDate),
             frameStart(QStringLiteral("Full Item List"), 1, 1, 1, QStringLiteral("$59.97")) +
                 sectionOpening + fullHeader +
                 stripedRow(QStringLiteral("LightGrey"), {"Hammer", "Acme", "H1", "Tools", "Garage",
                                                          "S-1", dateText, "3", "$19.99"}) +
                 listClosing);
}

void ReportHtmlTest::itemListWithImage()
{
    // A real 800 × 600 picture file, so the report can read its size.
    const QString picture =
        TestFiles::makePicture(m_dir->filePath(QStringLiteral("hammer.png")), 800, 600);
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                        "INSERT INTO location VALUES (2, 'Garage', 0);"
                        "INSERT INTO item VALUES (3, 'Hammer', 'Acme', 'H1', 1, 2, 'S-1', "
                        "'2024-03-07', 2, 1234.5, %1, 0);")
             .arg(sqlText(picture)));
    // A picture report prints a two-column block per item, ending with a row for the image, then
    // sectionClosing and separator. The total is 2 × 1234.5 = $2,469.00.
    QCOMPARE(
        buildReport(m_store, QStringLiteral("ItemListWithImage"), reportDate),
        frameStart(QStringLiteral("Item List with Image"), 1, 1, 1, QStringLiteral("$2,469.00")) +
            sectionOpening +
            QStringLiteral(
                "<tr><td><b>Item Name:</b></td><td>Hammer</td><td><b>Serial "
                "Number:</b></td><td>S-1</td></tr>"
                "<tr><td><b>Manufacturer:</b></td><td>Acme</td><td><b>Date "
                "Acquired:</b></td><td>03/07/2024</td></tr>"
                "<tr><td><b>Model:</b></td><td>H1</td><td><b>Quantity:</b></td><td>2</td></tr>"
                "<tr><td><b>Category:</b></td><td>Tools</td><td><b>Item "
                "Value:</b></td><td>$1,234.50</td></tr>"
                "<tr><td><b>Location:</b></td><td>Garage</td><td></td><td></td></tr>"
                "<tr><td colspan='4'><img src='") +
            picture + QStringLiteral("' width='200' height='150'></td></tr>") + sectionClosing +
            separator + frameClosing);
}

// The expected size fits the picture in 200 × 200 and keeps its shape. For 800×600, the scale is
// 200/800, giving 200×150. For 100×50, the small picture is enlarged to 200×100. For 30×70, the
// width is 30 × 200/70 = 85.7, cut to 85. When the size cannot be read, the result is 200×200.
void ReportHtmlTest::pictureRow_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QString>("size");
    QTest::newRow("large landscape")
        << "large.png" << QSize(800, 600) << "width='200' height='150'";
    QTest::newRow("small wide") << "small.png" << QSize(100, 50) << "width='200' height='100'";
    QTest::newRow("tall") << "tall.png" << QSize(30, 70) << "width='85' height='200'";
    QTest::newRow("missing file") << "missing.png" << QSize() << "width='200' height='200'";
    QTest::newRow("not a picture") << "garbage.png" << QSize(-1, 0) << "width='200' height='200'";
    QTest::newRow("apostrophe and hash")
        << "it's #1.png" << QSize(400, 400) << "width='200' height='200'";
}

void ReportHtmlTest::pictureRow()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, pictureSize);
    QFETCH(QString, size);
    const QString path = m_dir->filePath(fileName);
    // A valid size makes a real picture file; a negative width writes bytes that are not a
    // picture.
    if (pictureSize.isValid())
        TestFiles::makePicture(path, pictureSize.width(), pictureSize.height());
    else if (pictureSize.width() < 0)
        TestFiles::writeBytes(path, QByteArray("this is not a picture at all"));
    // The picture path is passed through sqlText, so an apostrophe in the file name survives the
    // INSERT.
    load(QStringLiteral(
             "INSERT INTO category VALUES (1, 'Tools', 0);"
             "INSERT INTO location VALUES (2, 'Garage', 0);"
             "INSERT INTO item VALUES (3, 'Hammer', '', '', 1, 2, '', NULL, 1, 1, %1, 0);")
             .arg(sqlText(path)));
    const QString html = buildReport(m_store, QStringLiteral("ItemListWithImage"), reportDate);
    // A path with an apostrophe is expected percent-encoded, keeping '/', '\\', ':' and spaces.
    // For example, "it's #1.png" becomes "it%27s %231.png", so the apostrophe cannot end the
    // src='...' attribute.
    const QString source = path.contains(QLatin1Char('\''))
                               ? QString::fromLatin1(QUrl::toPercentEncoding(path, "/\\: "))
                               : path;
    // The image row must come last in its block and be followed by the block's table closing. On
    // failure, the whole report is printed.
    QVERIFY2(html.contains(QStringLiteral("<tr><td colspan='4'><img src='") + source +
                           QStringLiteral("' ") + size +
                           QStringLiteral("></td></tr></table></td></tr>")),
             qPrintable(html));
}

void ReportHtmlTest::itemWithoutPicture()
{
    // An empty path and a NULL path both count as no picture.
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'Hammer', '', '', 1, 2, '', NULL, 1, 1, '', 0);"
        "INSERT INTO item VALUES (4, 'Saw', '', '', 1, 2, '', NULL, 1, 1, NULL, 0);"));
    const QString html = buildReport(m_store, QStringLiteral("ItemListWithImage"), reportDate);
    QVERIFY(!html.contains(QStringLiteral("<img")));
    // Each picture block ends with the Location row, the section close and the separator. Finding
    // this ending twice shows both items got a block without an image row.
    const QString blockEnd =
        QStringLiteral("<tr><td><b>Location:</b></td><td>Garage</td><td></td><td></td></tr>") +
        sectionClosing + separator;
    QCOMPARE(html.count(blockEnd), 2);
    QVERIFY(html.endsWith(blockEnd + frameClosing));
}

void ReportHtmlTest::groupedReports_data()
{
    QTest::addColumn<QString>("reportId");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("ItemsByCategory") << "ItemsByCategory"
                                     << "Category"
                                     << "Tools";
    QTest::newRow("ItemsByLocation") << "ItemsByLocation"
                                     << "Location"
                                     << "Garage";
}

void ReportHtmlTest::groupedReports()
{
    QFETCH(QString, reportId);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'Hammer', 'Acme', 'H1', 1, 2, 'S-1', NULL, 2, 5, '', 0);"));
    // The total is 2 × 5 = $10.00, both in the frame and in the group summary. The group's item
    // table ends with sectionClosing, then groupEnd, unlike the list reports.
    QCOMPARE(buildReport(m_store, reportId, reportDate),
             frameStart(titleOf(reportId), 1, 1, 1, QStringLiteral("$10.00")) +
                 groupSummary(kind, name, 1, QStringLiteral("$10.00")) + sectionOpening +
                 shortHeader +
                 stripedRow(QStringLiteral("LightGrey"),
                            {"Hammer", "Acme", "Tools", "Garage", "2", "$5.00"}) +
                 sectionClosing + groupEnd + frameClosing);
}

void ReportHtmlTest::groupWithoutItems_data()
{
    // Shares the same columns and rows as groupedReports.
    groupedReports_data();
}

void ReportHtmlTest::groupWithoutItems()
{
    QFETCH(QString, reportId);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                        "INSERT INTO location VALUES (2, 'Garage', 0);"));
    // A category or location with no items still gets a summary with 0 and "$0.00" and an item
    // table holding only its header. The frame counts it as 1 while Total Items is 0.
    QCOMPARE(buildReport(m_store, reportId, reportDate),
             frameStart(titleOf(reportId), 0, 1, 1, QStringLiteral("$0.00")) +
                 groupSummary(kind, name, 0, QStringLiteral("$0.00")) + sectionOpening +
                 shortHeader + sectionClosing + groupEnd + frameClosing);
}

void ReportHtmlTest::summaryCountsRecordsAndValues_data()
{
    QTest::addColumn<QString>("reportId");
    for (const char *id :
         {"ItemList", "FullItemList", "ItemListWithImage", "ItemsByCategory", "ItemsByLocation"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

// A runs once for each report id, because every report shares the same summary frame.
void ReportHtmlTest::summaryCountsRecordsAndValues()
{
    QFETCH(QString, reportId);
    // Total Items counts records, not quantities; the value multiplies them.
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                        "INSERT INTO category VALUES (2, 'Empty', 0);"
                        "INSERT INTO category VALUES (3, 'Gone', 1);"
                        "INSERT INTO location VALUES (4, 'Garage', 0);"
                        "INSERT INTO item VALUES (5, 'A', '', '', 1, 4, '', NULL, 2, 10.00, '', 0);"
                        "INSERT INTO item VALUES (6, 'B', '', '', 1, 4, '', NULL, 2, 10.00, '', 0);"
                        "INSERT INTO item VALUES (7, 'C', '', '', 1, 4, '', NULL, 0, 99.00, '', 0);"
                        "INSERT INTO item VALUES (8, 'D', '', '', 1, 4, '', NULL, 9, 99.00, '', "
                        "1);"));
    // A and B give 2×10 + 2×10 = 40, and C adds 0×99. D and category 'Gone' have the flag set, so
    // items = 3 and categories = 2: 'Empty' counts though it holds no item.
    QVERIFY(buildReport(m_store, reportId, reportDate)
                .startsWith(frameStart(titleOf(reportId), 3, 2, 1, QStringLiteral("$40.00"))));
}

void ReportHtmlTest::groupValueIsPerGroupSum()
{
    // The group value is 2 × 5.00 + 1 × 2.50 = $12.50, over 2 records.
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'A', '', '', 1, 2, '', NULL, 2, 5.00, '', 0);"
        "INSERT INTO item VALUES (4, 'B', '', '', 1, 2, '', NULL, 1, 2.50, '', 0);"));
    for (const QString &reportId :
         {QStringLiteral("ItemsByCategory"), QStringLiteral("ItemsByLocation")}) {
        const QString kind = reportId == QLatin1String("ItemsByCategory")
                                 ? QStringLiteral("Category")
                                 : QStringLiteral("Location");
        const QString name = reportId == QLatin1String("ItemsByCategory")
                                 ? QStringLiteral("Tools")
                                 : QStringLiteral("Garage");
        QVERIFY(buildReport(m_store, reportId, reportDate)
                    .contains(groupSummary(kind, name, 2, QStringLiteral("$12.50"))));
    }
}

// Items are split over two categories, yet in the list reports the stripes alternate from
// LightGrey across all rows without restarting.
void ReportHtmlTest::listStripesRunThrough()
{
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                        "INSERT INTO category VALUES (2, 'Toys', 0);"
                        "INSERT INTO location VALUES (3, 'Garage', 0);"
                        "INSERT INTO item VALUES (4, 'A', '', '', 1, 3, '', NULL, 1, 1, '', 0);"
                        "INSERT INTO item VALUES (5, 'B', '', '', 1, 3, '', NULL, 1, 1, '', 0);"
                        "INSERT INTO item VALUES (6, 'C', '', '', 2, 3, '', NULL, 1, 1, '', 0);"
                        "INSERT INTO item VALUES (7, 'D', '', '', 2, 3, '', NULL, 1, 1, '', 0);"));
    const QStringList expected = {"LightGrey", "White", "LightGrey", "White"};
    QCOMPARE(rowColours(buildReport(m_store, QStringLiteral("ItemList"), reportDate)), expected);
    QCOMPARE(rowColours(buildReport(m_store, QStringLiteral("FullItemList"), reportDate)),
             expected);
}

// Tools has three items and Toys one, so a restart would show up as LightGrey at the start of
// Toys.
void ReportHtmlTest::groupStripesStartAfresh()
{
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                        "INSERT INTO category VALUES (2, 'Toys', 0);"
                        "INSERT INTO location VALUES (3, 'Garage', 0);"
                        "INSERT INTO item VALUES (4, 'A', '', '', 1, 3, '', NULL, 1, 1, '', 0);"
                        "INSERT INTO item VALUES (5, 'B', '', '', 1, 3, '', NULL, 1, 1, '', 0);"
                        "INSERT INTO item VALUES (6, 'C', '', '', 1, 3, '', NULL, 1, 1, '', 0);"
                        "INSERT INTO item VALUES (7, 'D', '', '', 2, 3, '', NULL, 1, 1, '', 0);"));
    const QString html = buildReport(m_store, QStringLiteral("ItemsByCategory"), reportDate);
    // The piece before the first "Category Summary" is the frame, and each later piece runs from
    // one group's summary to the next. Two groups therefore give three pieces.
    const QStringList groups = html.split(QStringLiteral("<u>Category Summary</u>"));
    QCOMPARE(groups.size(), 3);
    QMap<QString, QStringList> coloursByGroup;
    for (int i = 1; i < groups.size(); ++i) {
        // The summary's "Category Name:" row tells which group a piece belongs to.
        const QString name = groups.at(i).contains(QStringLiteral("Name:</b></td><td>Tools</td>"))
                                 ? "Tools"
                                 : "Toys";
        coloursByGroup.insert(name, rowColours(groups.at(i)));
    }
    QCOMPARE(coloursByGroup.value(QStringLiteral("Tools")),
             QStringList({"LightGrey", "White", "LightGrey"}));
    QCOMPARE(coloursByGroup.value(QStringLiteral("Toys")), QStringList({"LightGrey"}));
}

void ReportHtmlTest::itemWithoutCategoryIsInNoGroup()
{
    // Category 99 does not exist, so the Orphan item belongs to no category group.
    load(QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);"
        "INSERT INTO location VALUES (2, 'Garage', 0);"
        "INSERT INTO item VALUES (3, 'Hammer', '', '', 1, 2, '', NULL, 1, 1.00, '', 0);"
        "INSERT INTO item VALUES (4, 'Orphan', 'Acme', '', 99, 2, '', NULL, 2, 3.00, '', 0);"));
    const QString byCategory = buildReport(m_store, QStringLiteral("ItemsByCategory"), reportDate);
    // The frame still counts the orphan: 2 items and 1×1.00 + 2×3.00 = $7.00. The category report
    // lists it in no group.
    QVERIFY(byCategory.startsWith(
        frameStart(QStringLiteral("Items By Category"), 2, 1, 1, QStringLiteral("$7.00"))));
    QVERIFY(!byCategory.contains(QStringLiteral("Orphan")));
    QVERIFY(byCategory.contains(groupSummary("Category", "Tools", 1, QStringLiteral("$1.00"))));

    // The other reports list it with an empty category cell.
    const QString orphanRow = QStringLiteral("<td>Orphan</td><td>Acme</td><td></td><td>Garage</td>"
                                             "<td>2</td><td>$3.00</td></tr>");
    // In ItemList and ItemsByLocation, the orphan's category cell is empty. Garage then holds both
    // items, so its summary is 2 items and $7.00.
    QVERIFY(buildReport(m_store, QStringLiteral("ItemList"), reportDate).contains(orphanRow));
    const QString byLocation = buildReport(m_store, QStringLiteral("ItemsByLocation"), reportDate);
    QVERIFY(byLocation.contains(orphanRow));
    QVERIFY(byLocation.contains(groupSummary("Location", "Garage", 2, QStringLiteral("$7.00"))));
    QVERIFY(buildReport(m_store, QStringLiteral("ItemListWithImage"), reportDate)
                .contains(QStringLiteral("<tr><td><b>Category:</b></td><td></td>")));
}

void ReportHtmlTest::sameNamesFormTwoGroups()
{
    // Two categories share the name Tools but differ by id. Item A is in category 2 only.
    load(QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                        "INSERT INTO category VALUES (2, 'Tools', 0);"
                        "INSERT INTO location VALUES (3, 'Garage', 0);"
                        "INSERT INTO item VALUES (4, 'A', '', '', 2, 3, '', NULL, 1, 4, '', 0);"));
    const QString html = buildReport(m_store, QStringLiteral("ItemsByCategory"), reportDate);
    // Each category gets its own summary, one with A and one empty, and A is listed once.
    QVERIFY(html.contains(groupSummary("Category", "Tools", 1, QStringLiteral("$4.00"))));
    QVERIFY(html.contains(groupSummary("Category", "Tools", 0, QStringLiteral("$0.00"))));
    QCOMPARE(html.count(QStringLiteral("<td>A</td>")), 1);
}

void ReportHtmlTest::textsStayUnescaped()
{
    // Category, location, item name and manufacturer hold HTML markup and ampersands.
    load(QStringLiteral("INSERT INTO category VALUES (1, 'R&D', 0);"
                        "INSERT INTO location VALUES (2, '<i>Attic</i>', 0);"
                        "INSERT INTO item VALUES (3, '<b>Bold', 'A & B', '', 1, 2, '', NULL, 1, 1, "
                        "'', 0);"));
    // The texts are expected verbatim in the cells: "<b>Bold" stays raw markup and "&" is not
    // turned into "&amp;".
    QVERIFY(buildReport(m_store, QStringLiteral("ItemList"), reportDate)
                .contains(QStringLiteral("<td><b>Bold</td><td>A & B</td><td>R&D</td><td><i>Attic"
                                         "</i></td>")));
}

void ReportHtmlTest::rowsAndGroupsFollowIds_data()
{
    QTest::addColumn<QString>("reportId");
    QTest::addColumn<QStringList>("sequence");
    // Items in ascending id: Drum 5, Yo-yo 10, Kite 20, Anvil 30. Neither the alphabetical nor the
    // insertion order gives this.
    const QStringList byId = {"Drum", "Yo-yo", "Kite", "Anvil"};
    QTest::newRow("ItemList") << "ItemList" << byId;
    QTest::newRow("FullItemList") << "FullItemList" << byId;
    QTest::newRow("ItemListWithImage") << "ItemListWithImage" << byId;
    // Matches the "Category Name:" or "Location Name:" row of a group summary.
    const QString group = QStringLiteral("Name:</b></td><td>%1</td>");
    // Categories by id: 1 Zebra holds Kite 20 and Anvil 30, 2 Music holds Drum, and 3 Archive
    // holds Yo-yo. Locations: 1 Porch holds Drum and Kite, 2 Attic holds Yo-yo, and 3 Hall holds
    // Anvil.
    QTest::newRow("ItemsByCategory")
        << "ItemsByCategory"
        << QStringList({group.arg("Zebra"), "Kite", "Anvil", group.arg("Music"), "Drum",
                        group.arg("Archive"), "Yo-yo"});
    QTest::newRow("ItemsByLocation")
        << "ItemsByLocation"
        << QStringList({group.arg("Porch"), "Drum", "Kite", group.arg("Attic"), "Yo-yo",
                        group.arg("Hall"), "Anvil"});
}

// Rows and groups come in ascending id, whatever the order of names or of
// insertion.
void ReportHtmlTest::rowsAndGroupsFollowIds()
{
    QFETCH(QString, reportId);
    QFETCH(QStringList, sequence);
    // Categories and locations are inserted with ids 3, 1, 2, and items with ids 30, 10, 20, 5, so
    // neither insertion order nor name order matches id order.
    load(QStringLiteral(
        "INSERT INTO category VALUES (3, 'Archive', 0), (1, 'Zebra', 0), (2, 'Music', 0);"
        "INSERT INTO location VALUES (3, 'Hall', 0), (1, 'Porch', 0), (2, 'Attic', 0);"
        "INSERT INTO item VALUES (30, 'Anvil', '', '', 1, 3, '', NULL, 1, 1, '', 0);"
        "INSERT INTO item VALUES (10, 'Yo-yo', '', '', 3, 2, '', NULL, 1, 1, '', 0);"
        "INSERT INTO item VALUES (20, 'Kite', '', '', 1, 1, '', NULL, 1, 1, '', 0);"
        "INSERT INTO item VALUES (5, 'Drum', '', '', 2, 1, '', NULL, 1, 1, '', 0);"));
    const QString html = buildReport(m_store, reportId, reportDate);
    qsizetype from = 0;
    for (const QString &text : std::as_const(sequence)) {
        // Each search starts just past the end of the previous match, so every text must appear
        // after the one before it.
        const qsizetype at = html.indexOf(text, from);
        QVERIFY2(at >= 0, qPrintable(text + QStringLiteral(" missing or out of order")));
        from = at + text.size();
    }
}

// Runs the tests under a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(ReportHtmlTest)
#include "tst_reporthtml.moc"
