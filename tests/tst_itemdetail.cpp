/*
 * Checks the HTML that itemDetailHtml builds for one item: a two-column table of labelled rows
 * beside a cell holding the picture, fitted to a given box, or the words "No image.". Each test
 * fills an Item in memory and calls itemDetailHtml with a store that is never opened and a box
 * size. It then compares the returned text with, or searches it for, exact fragments built with
 * row. Pictures are written into one temporary folder shared by every test of the object.
 */
#include "mainwindow/itemdetailhtml.h"
#include "model/category.h"
#include "model/item.h"
#include "model/location.h"
#include "shownimage.h"
#include "storage/inventorystore.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

class ItemDetailTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeDocument();
    void pictureFitsTheBox_data();
    void pictureFitsTheBox();
    void unreadablePictureTakesTheWholeBox_data();
    void unreadablePictureTakesTheWholeBox();
    void pathWithSpecialCharactersIsEncoded();
    void emptyReferencesAndDateGiveEmptyCells();
    void quantityAndValue_data();
    void quantityAndValue();
    void textsStayUnescaped();

private:
    // Builds one table row exactly as the detail HTML must contain it; backgrounds alternate
    // lightgrey and white, starting lightgrey on the Item Name row, so a label's colour follows
    // from its place in the list.
    static QString row(const QString &background, const QString &label, const QString &value);

    InventoryStore store{nullptr};
    // Lives as long as the test object, so a file written by one test or data row can still be
    // there in the next.
    QTemporaryDir folder;
};

QString ItemDetailTest::row(const QString &background, const QString &label, const QString &value)
{
    return QStringLiteral("<tr bgcolor='%1'><td><font size='4'><b>%2</b></font></td><td><font "
                          "size='4'>%3</font></td></tr>")
        .arg(background, label, value);
}

void ItemDetailTest::wholeDocument()
{
    Category category;
    category.setName(QStringLiteral("Electronics"));
    Location location;
    location.setName(QStringLiteral("Kitchen"));
    Item item;
    item.setName(QStringLiteral("Television"));
    item.setManufacturer(QStringLiteral("Acme"));
    item.setModel(QStringLiteral("T-1000"));
    item.setCategory(&category);
    item.setLocation(&location);
    item.setSerialNumber(QStringLiteral("SN-42"));
    item.setDateAcquired(QDate(2006, 3, 7));
    item.setQuantity(2);
    item.setItemValue(1234.5);

    // With no image location the right-hand cell holds "No image."; the date comes out as
    // month/day/year, the quantity as a plain number and the value with a dollar sign, grouping
    // and two decimals.
    const QString expected =
        QStringLiteral("<html><body><center><table width='100%' border='1' cellspacing='0' "
                       "cellpadding='2' bgcolor='black'><tr><td bgcolor='white'><table "
                       "width='100%' cellpadding='2' cellspacing='0'>") +
        row(QStringLiteral("lightgrey"), QStringLiteral("Item Name:"),
            QStringLiteral("Television")) +
        row(QStringLiteral("white"), QStringLiteral("Manufacturer:"), QStringLiteral("Acme")) +
        row(QStringLiteral("lightgrey"), QStringLiteral("Model:"), QStringLiteral("T-1000")) +
        row(QStringLiteral("white"), QStringLiteral("Category:"), QStringLiteral("Electronics")) +
        row(QStringLiteral("lightgrey"), QStringLiteral("Location:"), QStringLiteral("Kitchen")) +
        row(QStringLiteral("white"), QStringLiteral("Serial Number:"), QStringLiteral("SN-42")) +
        row(QStringLiteral("lightgrey"), QStringLiteral("Date Acquired:"),
            QStringLiteral("03/07/2006")) +
        row(QStringLiteral("white"), QStringLiteral("Quantity:"), QStringLiteral("2")) +
        row(QStringLiteral("lightgrey"), QStringLiteral("Item Value:"),
            QStringLiteral("$1,234.50")) +
        QStringLiteral("</table></td><td bgcolor='white' align='center' "
                       "valign='center'><br><br><b>No image.</b></td></tr></table></center></"
                       "body></html>");
    QCOMPARE(itemDetailHtml(&store, &item, QSize(300, 225)), expected);
}

void ItemDetailTest::pictureFitsTheBox_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("shown");
    // The picture is scaled by the smaller of the two box ratios, up or down: 1600 by 1200 scales
    // by 0.1875 to exactly 300 by 225; wide, 300/400 = 0.75 beats 225/100 = 2.25, giving 300 by
    // 75; tall, 300/50 = 6 loses to 2.25, giving 112.5, written as 112.
    QTest::newRow("same shape") << QSize(1600, 1200) << QSize(300, 225) << QSize(300, 225);
    QTest::newRow("wide") << QSize(400, 100) << QSize(300, 225) << QSize(300, 75);
    QTest::newRow("tall, enlarged") << QSize(50, 100) << QSize(300, 225) << QSize(112, 225);
}

void ItemDetailTest::pictureFitsTheBox()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, shown);
    const QString path = TestFiles::makePicture(folder.filePath(QStringLiteral("picture.png")),
                                                picture.width(), picture.height());
    Item item;
    item.setImageLocation(path);
    const QString expectedCell = QStringLiteral("<td bgcolor='white' align='right'><img src='%1' "
                                                "width='%2' height='%3'></td></tr></table>")
                                     .arg(path)
                                     .arg(shown.width())
                                     .arg(shown.height());
    const QString html = itemDetailHtml(&store, &item, box);
    // The whole HTML is printed on failure so the actual cell can be read against the expected
    // one.
    QVERIFY2(html.contains(expectedCell), qPrintable(html));
    QVERIFY(!html.contains(QStringLiteral("No image.")));
}

void ItemDetailTest::unreadablePictureTakesTheWholeBox_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("not a picture") << QByteArray("no picture here") << true;
}

void ItemDetailTest::unreadablePictureTakesTheWholeBox()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    const QString path = folder.filePath(QStringLiteral("broken.png"));
    // The folder outlives each data row, so the file is removed first; the missing-file row relies
    // on its absence.
    QFile::remove(path);
    if (exists)
        TestFiles::writeBytes(path, bytes);
    Item item;
    item.setImageLocation(path);
    const QString html = itemDetailHtml(&store, &item, QSize(300, 225));
    // With no readable picture there is no size to fit, and the image is given the whole 300 by
    // 225 box.
    QVERIFY2(html.contains(QStringLiteral("<img src='%1' width='300' height='225'>").arg(path)),
             qPrintable(html));
}

void ItemDetailTest::pathWithSpecialCharactersIsEncoded()
{
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Bob's photos")));
    const QString path =
        TestFiles::makePicture(folder.filePath(QStringLiteral("Bob's photos/tv #1.png")), 200, 100);
    Item item;
    item.setImageLocation(path);
    const QString html = itemDetailHtml(&store, &item, QSize(300, 225));
    // Everything but letters, digits, "-._~" and the listed slash, backslash, colon and space is
    // percent-encoded, which turns the apostrophe and "#" into escapes: the apostrophe can no
    // longer end the single-quoted src, nor "#" start a URL fragment; the 200 by 100 picture fits
    // at 1.5 times, as 300 by 150.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(path, "/\\: "));
    QVERIFY2(html.contains(QStringLiteral("<img src='%1' width='300' height='150'>").arg(encoded)),
             qPrintable(html));

    // Qt's rich text resolves the encoded path back to the file.
    QTextDocument document;
    document.setHtml(html);
    const QString source = ShownImage::firstIn(&document).name();
    QVERIFY(!source.isEmpty());
    // Loading through the document's resource lookup shows the encoded name still leads to the 200
    // by 100 file.
    const QImage loaded =
        document.resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
    QCOMPARE(loaded.size(), QSize(200, 100));
}

void ItemDetailTest::emptyReferencesAndDateGiveEmptyCells()
{
    Item item;
    item.setName(QStringLiteral("Lamp"));
    const QString html = itemDetailHtml(&store, &item, QSize(300, 225));
    QVERIFY(html.contains(row(QStringLiteral("white"), QStringLiteral("Category:"), QString())));
    QVERIFY(
        html.contains(row(QStringLiteral("lightgrey"), QStringLiteral("Location:"), QString())));
    QVERIFY(html.contains(
        row(QStringLiteral("lightgrey"), QStringLiteral("Date Acquired:"), QString())));

    // February 30 is no date, so the item's date ends up invalid and the HTML must equal the one
    // for an item with no date at all.
    item.setDateAcquired(QDate(2024, 2, 30));
    QVERIFY(!item.dateAcquired().isValid());
    QCOMPARE(itemDetailHtml(&store, &item, QSize(300, 225)), html);
}

void ItemDetailTest::quantityAndValue_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("quantityText");
    QTest::addColumn<QString>("valueText");
    // Quantity is written as a plain integer even above a thousand, while the value is grouped and
    // rounded to cents: 1234567.891 becomes $1,234,567.89, and a negative value keeps its sign
    // after the dollar sign.
    QTest::newRow("zero") << 0 << 0.0 << "0"
                          << "$0.00";
    QTest::newRow("negative") << -3 << -5.0 << "-3"
                              << "$-5.00";
    QTest::newRow("no grouping in quantity") << 12345 << 1234567.891 << "12345"
                                             << "$1,234,567.89";
}

void ItemDetailTest::quantityAndValue()
{
    QFETCH(int, quantity);
    QFETCH(double, value);
    QFETCH(QString, quantityText);
    QFETCH(QString, valueText);
    Item item;
    item.setQuantity(quantity);
    item.setItemValue(value);
    const QString html = itemDetailHtml(&store, &item, QSize(300, 225));
    QVERIFY(html.contains(row(QStringLiteral("white"), QStringLiteral("Quantity:"), quantityText)));
    QVERIFY(
        html.contains(row(QStringLiteral("lightgrey"), QStringLiteral("Item Value:"), valueText)));
}

void ItemDetailTest::textsStayUnescaped()
{
    Item item;
    item.setName(QStringLiteral("Salt & <b>Pepper</b>"));
    const QString html = itemDetailHtml(&store, &item, QSize(300, 225));
    // The name reaches the HTML as it stands, so its tag and ampersand become markup in the
    // rendered table.
    QVERIFY(html.contains(row(QStringLiteral("lightgrey"), QStringLiteral("Item Name:"),
                              QStringLiteral("Salt & <b>Pepper</b>"))));
}

QTEST_MAIN(ItemDetailTest)
#include "tst_itemdetail.moc"
