/*
 * Checks record defaults, number and money text, image fitting and image source paths, all without
 * opening any file. InventoryStore is built with no system database and used only for its
 * formatting and sizing methods. moneyTextMakesUsEnglishTheDefaultLocale leaves the application's
 * default locale as US English for any slot after it.
 */
#include "model/category.h"
#include "model/item.h"
#include "model/location.h"
#include "model/valueformat.h"
#include "storage/inventorystore.h"

#include <QLocale>
#include <QtTest>

class RecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void newItemHasDefaults();
    void moneyAndNumberText_data();
    void moneyAndNumberText();
    void moneyTextMakesUsEnglishTheDefaultLocale();
    void fitImageSize_data();
    void fitImageSize();
    void imageSource_data();
    void imageSource();
};

void RecordsTest::newItemHasDefaults()
{
    // A default Item has empty, non-null strings, no links, an invalid date, zero numbers and is
    // not deleted; a default Category matches in the fields it has.
    const Item item;
    QCOMPARE(item.id(), 0);
    QVERIFY(!item.name().isNull());
    QVERIFY(item.name().isEmpty());
    QVERIFY(!item.imageLocation().isNull());
    QCOMPARE(item.category(), nullptr);
    QCOMPARE(item.location(), nullptr);
    QVERIFY(!item.dateAcquired().isValid());
    QCOMPARE(item.quantity(), 0);
    QCOMPARE(item.itemValue(), 0.0);
    QVERIFY(!item.isDeleted());

    const Category category;
    QCOMPARE(category.id(), 0);
    QVERIFY(!category.name().isNull());
    QVERIFY(!category.isDeleted());
}

void RecordsTest::moneyAndNumberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("number");
    // Two decimals and comma grouping always; money puts the dollar sign before a minus, as in
    // $-5.00.
    QTest::newRow("grouped") << 1234.5 << "$1,234.50"
                             << "1,234.50";
    QTest::newRow("zero") << 0.0 << "$0.00"
                          << "0.00";
    // 1234567.891 at two decimals rounds to .89.
    QTest::newRow("rounded") << 1234567.891 << "$1,234,567.89"
                             << "1,234,567.89";
    QTest::newRow("negative") << -5.0 << "$-5.00"
                              << "-5.00";
}

void RecordsTest::moneyAndNumberText()
{
    QFETCH(double, value);
    QFETCH(QString, money);
    QFETCH(QString, number);
    // No system database is needed for formatting.
    InventoryStore store(nullptr);
    QCOMPARE(store.moneyText(value), money);
    QCOMPARE(store.numberText(value), number);
}

void RecordsTest::moneyTextMakesUsEnglishTheDefaultLocale()
{
    // German groups with dots and uses a decimal comma, checked first so the next line shows
    // moneyText ignores it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    QCOMPARE(ValueFormat::moneyText(1234.5), QStringLiteral("$1,234.50"));
    // moneyText changes the default locale itself, not just its own output.
    QCOMPARE(QLocale().language(), QLocale::English);
    QCOMPARE(QLocale().territory(), QLocale::UnitedStates);
}

void RecordsTest::fitImageSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    // The picture is scaled up or down to fit the box on its limiting side, keeping its aspect
    // ratio.
    QTest::newRow("wide shrinks") << QSize(400, 300) << QSize(200, 200) << QSize(200, 150);
    QTest::newRow("small grows") << QSize(100, 50) << QSize(200, 200) << QSize(200, 100);
    QTest::newRow("tall") << QSize(50, 100) << QSize(200, 200) << QSize(100, 200);
    // Width limits: 200 × 200 / 301 = 132.9, truncated to 132 rather than rounded.
    QTest::newRow("remainder dropped") << QSize(301, 200) << QSize(200, 200) << QSize(200, 132);
    QTest::newRow("pane box") << QSize(1600, 1200) << QSize(300, 225) << QSize(300, 225);
    // A zero side, or a picture too large to scale, gives the box size itself.
    QTest::newRow("no picture") << QSize(0, 0) << QSize(200, 200) << QSize(200, 200);
    QTest::newRow("no height") << QSize(50, 0) << QSize(120, 80) << QSize(120, 80);
    QTest::newRow("huge") << QSize(20000, 20000) << QSize(200, 200) << QSize(200, 200);
}

void RecordsTest::fitImageSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    InventoryStore store(nullptr);
    QCOMPARE(store.fitImageSize(picture.width(), picture.height(), box.width(), box.height()),
             expected);
}

void RecordsTest::imageSource_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("source");
    QTest::newRow("plain") << "/home/ann/pics/tv 1.png"
                           << "/home/ann/pics/tv 1.png";
    QTest::newRow("windows") << "c:\\pics\\tv.png"
                             << "c:\\pics\\tv.png";
    // Only ', # and % are percent-encoded, as %27, %23 and %25; spaces and backslashes pass
    // unchanged.
    QTest::newRow("apostrophe") << "/home/Bob's photos/a.png"
                                << "/home/Bob%27s photos/a.png";
    QTest::newRow("hash") << "/p/#1.png"
                          << "/p/%231.png";
    QTest::newRow("percent") << "/p/100%.png"
                             << "/p/100%25.png";
}

void RecordsTest::imageSource()
{
    QFETCH(QString, path);
    QFETCH(QString, source);
    QCOMPARE(ValueFormat::imageSource(path), source);
}

QTEST_MAIN(RecordsTest)
#include "tst_records.moc"
