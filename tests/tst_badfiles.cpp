/*
 * Builds inventory files that are broken in different ways and opens them through InventoryStore,
 * while a ModalAnswerer presses the dialog buttons queued for it. makeFixture writes one fixture
 * per kind into the shared temporary folder. validInventory supplies a good file, which the
 * truncated fixture and the random-damage test start from. Every test takes the file's bytes
 * before opening and compares them afterwards, so any write shows up. The tests check that refused
 * files leave the store empty, that old files missing a table are still converted, that randomly
 * damaged copies never change, and that loosely typed values load as empty or zero.
 */
#include "modalanswerer.h"
#include "testfiles.h"

#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Files a user may pick by mistake or that were damaged on disk. None may
// crash or hang the program, and none may change unless the user answered
// Upgrade.
class BadFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function. It only checks the folder, so every test shares one folder,
    // and each test removes a file by name before reusing it.
    void init();
    void opensSafely_data();
    void opensSafely();
    void upgradeOfBrokenOldFileEnds_data();
    void upgradeOfBrokenOldFileEnds();
    void damagedCopiesNeverChange();
    void oddValuesLoad();

private:
    QString makeFixture(const QString &kind);
    QString validInventory(const QString &path);

    // Created once with the test object, so its files last for the whole run unless a test removes
    // them.
    QTemporaryDir m_dir;
};

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty file give
// the same snapshot. The tests compare snapshots taken before and after opening.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Strips every " NOT NULL" from the schema text so that the rows in oddValuesLoad can put NULL
// into columns the normal schema forbids.
QString schemaWithoutNotNull()
{
    return TestFiles::schemaSql().replace(QStringLiteral(" NOT NULL"), QString());
}

} // namespace

void BadFilesTest::init()
{
    QVERIFY(m_dir.isValid());
}

QString BadFilesTest::validInventory(const QString &path)
{
    // Two categories, one location and two items. Item 2 has a NULL date, so the good file already
    // holds one optional value left empty.
    return TestFiles::makeInventory(
        path, QStringLiteral("INSERT INTO category VALUES (1, 'Tools', 0);"
                             "INSERT INTO category VALUES (2, 'Books', 0);"
                             "INSERT INTO location VALUES (1, 'Garage', 0);"
                             "INSERT INTO item VALUES (1, 'Drill', 'Acme', 'D1', 1, 1, 'S1', "
                             "'2020-01-02', 1, 99.5, '', 0);"
                             "INSERT INTO item VALUES (2, 'Atlas', 'Maps', 'A', 2, 1, '', NULL, "
                             "2, 10, '', 0);"));
}

QString BadFilesTest::makeFixture(const QString &kind)
{
    // The file name follows the kind, e.g. "version-3.0" gives "version-3.0.vtro" in the test
    // folder.
    const QString path = m_dir.filePath(kind + QStringLiteral(".vtro"));
    // Removes any file an earlier row or run left under this name, so its contents cannot carry
    // into this fixture.
    QFile::remove(path);
    if (kind == QLatin1String("random")) {
        // The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        QByteArray bytes(4096, '\0');
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        TestFiles::writeBytes(path, bytes);
    } else if (kind == QLatin1String("empty")) {
        TestFiles::writeBytes(path, QByteArray());
    } else if (kind == QLatin1String("truncated")) {
        // A complete inventory is built under another name, and only its first 6000 bytes at most
        // are copied, leaving a database cut off partway.
        const QString full = validInventory(m_dir.filePath(QStringLiteral("full.vtro")));
        TestFiles::writeBytes(path, contents(full).left(6000));
    } else if (kind == QLatin1String("otherprogram")) {
        // A real SQLite database whose only table is unrelated to an inventory, so the open fails
        // on content rather than on format.
        TestFiles::sqlite(path, QStringLiteral("CREATE TABLE notes (id INTEGER, body TEXT);"
                                               "INSERT INTO notes VALUES (1, 'milk');"));
    } else if (kind == QLatin1String("missingtable")) {
        TestFiles::makeInventory(path, QStringLiteral("DROP TABLE location;"));
    } else if (kind == QLatin1String("missingcolumn")) {
        TestFiles::makeInventory(path,
                                 QStringLiteral("ALTER TABLE item DROP COLUMN imagelocation;"));
    } else if (kind.startsWith(QLatin1String("version"))) {
        // mid(8) drops the eight characters of "version-": "version-3.0" gives "3.0", "version-"
        // gives an empty version and "version-long" gives "long", which the next line turns into
        // 1000 nines.
        QString version = kind.mid(8);
        if (version == QLatin1String("long"))
            version = QString(1000, QLatin1Char('9'));
        TestFiles::makeInventory(
            path, QStringLiteral("UPDATE filedata SET version = '%1';").arg(version));
    }
    // A kind matched by no branch writes nothing, but its path is still returned.
    return path;
}

// Each row gives a fixture kind, the buttons to queue, and the title the first dialog must carry.
// Damaged files expect one error dialog closed with OK. Version rows expect the upgrade prompt,
// which Cancel declines, and then a second dialog closed with OK.
void BadFilesTest::opensSafely_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("firstTitle");
    const QStringList refuse = {QStringLiteral("Cancel"), QStringLiteral("OK")};
    const QString upgrade = QStringLiteral("Vantoro File Upgrade");
    const QString error = QStringLiteral("Vantoro File Error");
    QTest::newRow("random bytes") << "random" << QStringList{"OK"} << error;
    QTest::newRow("zero bytes") << "empty" << QStringList{"OK"} << error;
    QTest::newRow("truncated copy") << "truncated" << QStringList{"OK"} << error;
    QTest::newRow("another program's file") << "otherprogram" << QStringList{"OK"} << error;
    QTest::newRow("missing table") << "missingtable" << QStringList{"OK"} << error;
    QTest::newRow("missing column") << "missingcolumn" << QStringList{"OK"} << error;
    QTest::newRow("empty version") << "version-" << refuse << upgrade;
    QTest::newRow("newer version") << "version-3.0" << refuse << upgrade;
    QTest::newRow("long version") << "version-long" << refuse << upgrade;
}

void BadFilesTest::opensSafely()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, answers);
    QFETCH(QString, firstTitle);
    const QString path = makeFixture(kind);
    const QByteArray before = contents(path);

    // Answers are queued before the open starts, because the dialogs are modal and appear during
    // openFile.
    ModalAnswerer answerer;
    for (const QString &answer : answers)
        answerer.pressButtonText(answer);
    InventoryStore store(nullptr);
    // Besides failing, the open must leave no items and no file name, so the store is left as if
    // nothing had been opened.
    QVERIFY(!store.openFile(path));
    QVERIFY(store.items.isEmpty());
    QVERIFY(store.fileName.isNull());
    // allAnswered confirms that every queued button was used, and unexpected lists any dialog that
    // had no answer queued. Together they pin down the exact number of dialogs.
    QVERIFY(answerer.allAnswered());
    QVERIFY2(answerer.unexpected.isEmpty(),
             qPrintable(answerer.unexpected.join(QLatin1Char('\n'))));
    QCOMPARE(answerer.titles.value(0), firstTitle);
    // Equal bytes show that refusing the upgrade or the error wrote nothing to the file.
    QCOMPARE(contents(path), before);
}

// Old-layout files that each lack one table. The expected rows use sqlite's "|" output. Without
// items, category 4 is renumbered to 1. Without categories, the item's category 4 becomes a new
// "Unknown" category 1, and its location text "Shed" becomes location 1.
void BadFilesTest::upgradeOfBrokenOldFileEnds_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("rows");
    QTest::newRow("no items table")
        << "CREATE TABLE reg (version TEXT); INSERT INTO reg VALUES ('1.2');"
           "CREATE TABLE categories (categoryid INTEGER, categoryname TEXT);"
           "INSERT INTO categories VALUES (4, 'Tools');"
        << "c|1|Tools";
    QTest::newRow("no categories table")
        << "CREATE TABLE reg (version TEXT); INSERT INTO reg VALUES ('1.2');"
           "CREATE TABLE items (itemid INTEGER, itemname TEXT, manufacturer TEXT, model TEXT, "
           "isbn TEXT, categoryid INTEGER, location TEXT, dateacquired INTEGER, quantity "
           "INTEGER, value REAL);"
           "INSERT INTO items VALUES (1, 'Saw', '', '', '', 4, 'Shed', 0, 1, 5);"
        << "c|1|Unknown\nl|1|Shed\ni|Saw|1|1";
}

void BadFilesTest::upgradeOfBrokenOldFileEnds()
{
    QFETCH(QString, sql);
    QFETCH(QString, rows);
    const QString path = m_dir.filePath(QStringLiteral("old.vtro"));
    QFile::remove(path);
    // Written with plain sqlite, not makeInventory, because the file must keep the old layout and
    // its reg version '1.2'.
    TestFiles::sqlite(path, sql);

    // The missing table's steps are passed over; what there is, is converted.
    ModalAnswerer answerer;
    // Every dialog is answered from these two buttons, so the upgrade prompt is accepted.
    answerer.answerAllWith({QStringLiteral("Upgrade"), QStringLiteral("OK")});
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(path));
    // Only the upgrade prompt appears: the missing table causes no error dialog after conversion.
    QCOMPARE(answerer.titles, QStringList{QStringLiteral("Vantoro File Upgrade")});
    // .tables lists the four new tables and nothing else, so the old tables were removed even
    // though one was absent.
    QCOMPARE(TestFiles::sqlite(path, QStringLiteral(".tables")),
             QStringLiteral("category  filedata  item      location"));
    QCOMPARE(TestFiles::sqlite(path, QStringLiteral("SELECT 'c', id, name FROM category; "
                                                    "SELECT 'l', id, name FROM location; "
                                                    "SELECT 'i', name, categoryid, locationid "
                                                    "FROM item;")),
             rows);
}

void BadFilesTest::damagedCopiesNeverChange()
{
    const QByteArray original =
        contents(validInventory(m_dir.filePath(QStringLiteral("good.vtro"))));
    // A good file over 1000 bytes gives the random offsets room to land across many parts of the
    // database.
    QVERIFY(original.size() > 1000);
    const QString path = m_dir.filePath(QStringLiteral("damaged.vtro"));
    // A fixed seed makes all 300 rounds the same on each run, so the round number in a failure can
    // be repeated.
    QRandomGenerator random(20261215);
    ModalAnswerer answerer;
    // Cancel declines any upgrade prompt a damaged version value triggers, and OK closes error
    // messages.
    answerer.answerAllWith({QStringLiteral("Cancel"), QStringLiteral("OK")});

    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = original;
        // bounded(8) gives 0 to 7, so each round replaces 1 to 8 bytes. A replaced byte may happen
        // to equal the old one.
        const int flips = 1 + int(random.bounded(8));
        for (int i = 0; i < flips; ++i)
            damaged[int(random.bounded(damaged.size()))] = char(random.bounded(256));
        TestFiles::writeBytes(path, damaged);

        // A new store each round, so no state from an earlier damaged copy carries into the next.
        InventoryStore store(nullptr);
        // Some damaged copies still open. Loading them must then finish, and every item it
        // produces must have a positive id.
        if (store.openFile(path)) {
            store.loadInventory();
            for (const Item *item : std::as_const(store.items))
                QVERIFY(item->id() > 0);
        }
        // The round number in the message names the failing copy.
        QVERIFY2(contents(path) == damaged, qPrintable(QStringLiteral("round %1").arg(round)));
    }
    // No dialog appeared that Cancel or OK could not answer.
    QVERIFY(answerer.unexpected.isEmpty());
}

void BadFilesTest::oddValuesLoad()
{
    // Written by another tool: text in integer columns, NULL names, a huge name.
    const QString path = m_dir.filePath(QStringLiteral("odd.vtro"));
    QFile::remove(path);
    // 100000 characters, far longer than any name the program itself writes.
    const QString longName(100000, QLatin1Char('x'));
    // Item 1 holds NULL for the name and text such as 'one', 'x', 'soon', 'many' and 'lots' in the
    // columns the checks below read as category, location, date, quantity and value. Item 2 is
    // well formed.
    TestFiles::sqlite(path, schemaWithoutNotNull() +
                                QStringLiteral("INSERT INTO category VALUES (1, NULL, 0);"
                                               "INSERT INTO location VALUES (1, '%1', 0);"
                                               "INSERT INTO item VALUES (1, NULL, NULL, NULL, "
                                               "'one', 'x', NULL, 'soon', 'many', 'lots', NULL, 0);"
                                               "INSERT INTO item VALUES (2, 'Lamp', '', '', 1, 1, "
                                               "'', '2021-02-03', 2, 7.5, '', 0);")
                                    .arg(longName));
    const QByteArray before = contents(path);

    // Nothing is queued, so any dialog at all lands in unexpected.
    ModalAnswerer answerer;
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(path));
    QVERIFY(store.loadInventory());
    QCOMPARE(store.items.size(), 2);
    // The items, categories and locations are looked up by id here: item 1 is the row with the
    // NULL name.
    const Item *odd = store.items.value(1);
    QVERIFY(odd->name().isEmpty());
    QCOMPARE(odd->category(), nullptr);
    QCOMPARE(odd->location(), nullptr);
    QVERIFY(!odd->dateAcquired().isValid());
    // The texts 'many' and 'lots' load as 0, and 'soon' as an invalid date.
    QCOMPARE(odd->quantity(), 0);
    QCOMPARE(odd->itemValue(), 0.0);
    QVERIFY(store.categories.value(1)->name().isEmpty());
    QCOMPARE(store.locations.value(1)->name().size(), 100000);
    // Item 2 refers to location 1, so the 100000-character name comes back whole through the
    // item's link.
    QCOMPARE(store.items.value(2)->location()->name(), longName);
    QVERIFY(answerer.unexpected.isEmpty());
    QCOMPARE(contents(path), before);
}

QTEST_MAIN(BadFilesTest)
#include "tst_badfiles.moc"
