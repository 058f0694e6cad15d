/*
 * Drives InventoryStore and SystemDatabase through opening, schema checks, version reading,
 * loading and reconnection, each against throwaway database files built by TestFiles.
 * ModalAnswerer takes the user's place: a test arms it with a button to press or a callback for
 * the next modal box, then compares the recorded titles and texts and checks that its unexpected
 * list stays empty. init deletes system.db from the working folder so each SystemDatabase test
 * starts without one. cleanup closes the default connection after each test. Many tests open a
 * good file first so a failing open can be shown to fall back to it.
 */
#include "modalanswerer.h"
#include "testfiles.h"

#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

using TestFiles::sqlite;

namespace {

// Title every error box in these tests is compared against; texts must match character for
// character, newlines included.
const QString errorTitle = QStringLiteral("Vantoro File Error");
// Shown on both the upgrade question and the refusal that follows a No.
const QString upgradeTitle = QStringLiteral("Vantoro File Upgrade");
const QString fileErrorText =
    QStringLiteral("The file you are trying to open is invalid.\nPlease check the file you are "
                   "opening.");

QString questionText(const QString &version)
{
    return QStringLiteral("The file version (") + version +
           QStringLiteral(") you are opening is older than the current file version (2.1).\nWould "
                          "you like to upgrade the file?");
}

// Builds the notice shown after an upgrade is declined, naming the version needed to open the file
// unchanged.
QString refusalText(const QString &version)
{
    return QStringLiteral("You cannot open the file if you do not upgrade.\nIf you want to open "
                          "the file please use Vantoro ") +
           version + QStringLiteral(".");
}

} // namespace

// Opening, checking and reading inventory files, and the system database
// that shares their connection.
class OpeningTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newFileHasExactlyTheSchema();
    void emptyPathNeverOpens();
    void unopenablePathFallsBackToPreviousFile_data();
    void unopenablePathFallsBackToPreviousFile();
    void extraTablesAndColumnsAreAccepted_data();
    void extraTablesAndColumnsAreAccepted();
    void missingColumnFallsBackToPreviousFile();
    void missingColumnAtStartGivesFalse();
    void ownFileRejectedOnReopenEnds();
    void olderVersionIsOfferedUpgrade();
    void nonDatabaseFileReadsUnknown();
    void versionComesFromFirstListedTable_data();
    void versionComesFromFirstListedTable();
    void loadingSkipsDeletedRows();
    void brokenLinksLoadAsEmptyReferences();
    void reloadGivesFreshRecords();

    void systemFileIsCreated();
    void olderSystemFileIsAccepted();
    void emptySystemFileIsInvalid();
    void lastFileReconnectsAfterInventoryOpened();

private:
    // Every inventory file lives in the temporary folder, so the same name used in two slots
    // refers to the same path.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // With no sql, the file is what the tests treat as a valid current inventory.
    QString makeOne(const QString &name, const QString &sql = QString())
    {
        return TestFiles::makeInventory(path(name), sql);
    }

    QTemporaryDir m_dir;
};

void OpeningTest::init()
{
    // Without a valid temporary folder every path would be bad, so the test stops here instead of
    // failing later with a misleading message.
    QVERIFY(m_dir.isValid());
    // system.db lives in the working folder, where SystemDatabase creates it (see
    // systemFileIsCreated), not in the temporary one.
    QFile::remove(QStringLiteral("system.db"));
}

void OpeningTest::cleanup()
{
    // The false argument looks up the default connection without opening it, so this closes only
    // what a test left open.
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
}

void OpeningTest::newFileHasExactlyTheSchema()
{
    InventoryStore store(nullptr);
    const QString file = path(QStringLiteral("new.vtro"));
    // A path that does not exist yet is created with the current schema and becomes the open file.
    QVERIFY(store.openFile(file));
    QCOMPARE(store.fileName, file);
    QVERIFY(store.items.isEmpty() && store.categories.isEmpty() && store.locations.isEmpty());

    // Dropping the last line and the final character of each statement makes the list match the
    // sql text as sqlite_master stores it.
    QStringList expected = TestFiles::schemaSql().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    expected.removeLast();
    for (QString &statement : expected)
        statement.chop(1);
    // ORDER BY rowid keeps creation order, so this also checks that tables are made in schemaSql
    // order.
    QCOMPARE(sqlite(file, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY rowid;"))
                 .split(QLatin1Char('\n')),
             expected);
    // quote() prints NULL for nulls, so a new file must store empty strings in the owner fields,
    // with version 2.1.
    QCOMPARE(sqlite(file, QStringLiteral("SELECT quote(firstname), quote(lastname), "
                                         "quote(address), quote(version) FROM filedata;")),
             QStringLiteral("''|''|''|'2.1'"));
}

void OpeningTest::emptyPathNeverOpens()
{
    InventoryStore store(nullptr);
    // An empty path is refused at both levels, and fileName stays null rather than empty.
    QVERIFY(!store.connectFile(QString()));
    QVERIFY(!store.openFile(QString()));
    QVERIFY(store.fileName.isNull());
}

void OpeningTest::unopenablePathFallsBackToPreviousFile_data()
{
    // Two paths that cannot be opened as a file: one inside a folder that does not exist, and an
    // existing folder.
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "missing/new.vtro";
    QTest::newRow("a folder") << "folder";
}

void OpeningTest::unopenablePathFallsBackToPreviousFile()
{
    QFETCH(QString, name);
    // Only the folder row needs this, but making it for both rows is harmless.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    const QString good = makeOne(QStringLiteral("good.vtro"),
                                 QStringLiteral("INSERT INTO category VALUES (1, 'Books', 0);"));
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(good));
    ModalAnswerer answerer;
    // With a file already open, an unopenable path still returns true: the store silently
    // reconnects to good, showing no dialog, and its data can be loaded again.
    QVERIFY(store.openFile(path(name)));
    QVERIFY(answerer.unexpected.isEmpty());
    QCOMPARE(store.fileName, good);
    QVERIFY(store.loadInventory());
    QCOMPARE(store.categories.value(1)->name(), QStringLiteral("Books"));

    InventoryStore fresh(nullptr);
    // With nothing to fall back to, the same path gives false and leaves fileName null.
    QVERIFY(!fresh.openFile(path(name)));
    QVERIFY(fresh.fileName.isNull());
}

void OpeningTest::extraTablesAndColumnsAreAccepted_data()
{
    QTest::addColumn<QString>("extraSql");
    // Each row adds something the schema does not need; only required pieces are checked, so
    // extras pass.
    QTest::newRow("table") << "CREATE TABLE notes (text);";
    QTest::newRow("item column") << "ALTER TABLE item ADD COLUMN colour TEXT;";
    // A reg table made after filedata does not change the version read, since filedata is listed
    // first (see versionComesFromFirstListedTable).
    QTest::newRow("reg after filedata") << "CREATE TABLE reg (version); INSERT INTO reg "
                                           "VALUES ('2.1');";
}

void OpeningTest::extraTablesAndColumnsAreAccepted()
{
    QFETCH(QString, extraSql);
    const QString file = makeOne(QStringLiteral("extra.vtro"), extraSql);
    InventoryStore store(nullptr);
    // connectFile and validateSchema can be called directly, with the version passed in, apart
    // from openFile.
    QVERIFY(store.connectFile(file));
    QVERIFY(store.validateSchema(QStringLiteral("2.1")));
    ModalAnswerer answerer;
    QVERIFY(store.openFile(file));
    QCOMPARE(store.fileName, file);
    QVERIFY(answerer.unexpected.isEmpty());
}

void OpeningTest::missingColumnFallsBackToPreviousFile()
{
    const QString good = makeOne(QStringLiteral("good.vtro"),
                                 QStringLiteral("INSERT INTO category VALUES (1, 'Books', 0);"));
    const QString bad = makeOne(QStringLiteral("bad.vtro"),
                                QStringLiteral("ALTER TABLE item DROP COLUMN imagelocation;"));
    InventoryStore store(nullptr);
    QVERIFY(store.connectFile(bad));
    // 2.1 and 3.0 are both refused while 1.1 passes, so the required columns depend on the version
    // named.
    QVERIFY(!store.validateSchema(QStringLiteral("2.1")));
    QVERIFY(store.validateSchema(QStringLiteral("1.1")));
    QVERIFY(!store.validateSchema(QStringLiteral("3.0")));

    QVERIFY(store.openFile(good));
    ModalAnswerer answerer;
    // The error box is answered with Ok; openFile then falls back to good and returns true, as for
    // an unopenable path, but only after showing the error.
    answerer.pressButton(QMessageBox::Ok);
    QVERIFY(store.openFile(bad));
    QCOMPARE(answerer.titles, QStringList{errorTitle});
    QCOMPARE(answerer.texts, QStringList{fileErrorText});
    QVERIFY(answerer.unexpected.isEmpty());
    QCOMPARE(store.fileName, good);
    QVERIFY(store.loadInventory());
    QCOMPARE(store.categories.value(1)->name(), QStringLiteral("Books"));
}

void OpeningTest::missingColumnAtStartGivesFalse()
{
    // Column names are matched case-sensitively: renaming name to Name is enough to fail the
    // check.
    const QString bad = makeOne(QStringLiteral("bad.vtro"),
                                QStringLiteral("ALTER TABLE location RENAME COLUMN name TO Name;"));
    InventoryStore store(nullptr);
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ok);
    // With no earlier file the failure returns false and loads nothing.
    QVERIFY(!store.openFile(bad));
    QCOMPARE(answerer.titles, QStringList{errorTitle});
    QVERIFY(answerer.unexpected.isEmpty());
    QVERIFY(store.fileName.isNull());
    QVERIFY(store.categories.isEmpty());
}

void OpeningTest::ownFileRejectedOnReopenEnds()
{
    const QString file = makeOne(QStringLiteral("own.vtro"));
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(file));
    // The column is dropped behind the store's back while the file is open; reopening rechecks the
    // same file, and with no other file to fall back to, openFile gives false.
    sqlite(file, QStringLiteral("ALTER TABLE item DROP COLUMN model;"));
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ok);
    QVERIFY(!store.openFile(file));
    QCOMPARE(answerer.titles, QStringList{errorTitle});
    QVERIFY(answerer.unexpected.isEmpty());
}

void OpeningTest::olderVersionIsOfferedUpgrade()
{
    const QString previous = makeOne(QStringLiteral("previous.vtro"));
    const QString older = makeOne(QStringLiteral("older.vtro"),
                                  QStringLiteral("UPDATE filedata SET version = '2.0';"));
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(previous));
    ModalAnswerer answerer;
    // Answers the upgrade question: checks the box's layout, records it the way pressButton would,
    // and queues a click on Cancel (No).
    answerer.expect([&answerer](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("Upgrade"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("Cancel"));
        // Upgrade is the default button, so pressing Enter would upgrade the file.
        QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()),
                 box->button(QMessageBox::Yes));
        answerer.titles << box->windowTitle();
        answerer.texts << box->text();
        ModalAnswerer::clickLater(box->button(QMessageBox::No));
    });
    // Answers the refusal notice that follows Cancel.
    answerer.pressButton(QMessageBox::Ok);
    // Declining still returns true because the store falls back to previous.
    QVERIFY(store.openFile(older));
    QCOMPARE(answerer.titles, (QStringList{upgradeTitle, upgradeTitle}));
    QCOMPARE(answerer.texts, (QStringList{questionText(QStringLiteral("2.0")),
                                          refusalText(QStringLiteral("2.0"))}));
    QVERIFY(answerer.unexpected.isEmpty());
    QCOMPARE(store.fileName, previous);
    // Declining must leave the older file untouched on disk.
    QCOMPARE(sqlite(older, QStringLiteral("SELECT version FROM filedata;")), QStringLiteral("2.0"));
}

void OpeningTest::nonDatabaseFileReadsUnknown()
{
    const QString file = path(QStringLiteral("notes.vtro"));
    TestFiles::writeBytes(
        file, QByteArray("These are not the rows you are looking for.\n").repeated(100));
    InventoryStore store(nullptr);
    // connectFile accepts plain text; the problem only shows when the version is read.
    QVERIFY(store.connectFile(file));
    QCOMPARE(store.fileVersion(), QStringLiteral("unknown"));
    // unknown is not a version upgradeFile can act on.
    QVERIFY(!store.upgradeFile(QStringLiteral("unknown")));

    // Not an inventory at all: there is nothing to upgrade.
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ok);
    // Here openFile shows a message naming the file instead of asking about an upgrade.
    QVERIFY(!store.openFile(file));
    QCOMPARE(answerer.titles, QStringList{errorTitle});
    QCOMPARE(answerer.texts,
             QStringList{file + QStringLiteral(" is not a Vantoro inventory file.")});
    QVERIFY(answerer.unexpected.isEmpty());
}

void OpeningTest::versionComesFromFirstListedTable_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("version");
    // fileVersion takes the version from whichever of reg and filedata was created first, skips a
    // table with no rows, and gives unknown when neither is present.
    QTest::newRow("reg first") << "CREATE TABLE reg (version); INSERT INTO reg VALUES ('1.2');"
                                  "CREATE TABLE filedata (version); INSERT INTO filedata VALUES "
                                  "('2.0');"
                               << "1.2";
    QTest::newRow("filedata first") << "CREATE TABLE filedata (version); INSERT INTO filedata "
                                       "VALUES ('2.0'); CREATE TABLE reg (version); INSERT INTO "
                                       "reg VALUES ('1.2');"
                                    << "2.0";
    QTest::newRow("empty reg passed over")
        << "CREATE TABLE reg (version); CREATE TABLE filedata (version); INSERT INTO filedata "
           "VALUES ('2.0');"
        << "2.0";
    // A version column is not enough on its own: the table must be reg or filedata.
    QTest::newRow("no version table") << "CREATE TABLE other (version);"
                                      << "unknown";
}

void OpeningTest::versionComesFromFirstListedTable()
{
    QFETCH(QString, sql);
    QFETCH(QString, version);
    const QString file = path(QStringLiteral("version.db"));
    // Every row reuses one file name, so the last row's tables are removed first and sqlite
    // creates the file fresh.
    QFile::remove(file);
    sqlite(file, sql);
    InventoryStore store(nullptr);
    QVERIFY(store.connectFile(file));
    QCOMPARE(store.fileVersion(), version);
}

void OpeningTest::loadingSkipsDeletedRows()
{
    // Rows with deleted set to 1 or NULL are both skipped; only an explicit 0 loads.
    const QString file = makeOne(
        QStringLiteral("deleted.vtro"),
        QStringLiteral("INSERT INTO category VALUES (1, 'Live', 0), (2, 'Gone', 1), (3, 'Null', "
                       "NULL);"
                       "INSERT INTO location VALUES (1, 'Attic', 0), (2, 'Shed', 1);"
                       "INSERT INTO item (id, name, categoryid, locationid, deleted) VALUES "
                       "(1, 'Lamp', 1, 1, 0), (2, 'Old', 1, 1, 1), (3, 'Odd', 1, 1, NULL);"));
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(file));
    QVERIFY(store.loadInventory());
    QCOMPARE(store.categories.keys(), QList<int>{1});
    QCOMPARE(store.locations.keys(), QList<int>{1});
    QCOMPARE(store.items.keys(), QList<int>{1});
    // Items point at the same Category and Location objects held in the store's maps.
    QCOMPARE(store.items.value(1)->category(), store.categories.value(1));
    QCOMPARE(store.items.value(1)->location(), store.locations.value(1));
}

void OpeningTest::brokenLinksLoadAsEmptyReferences()
{
    // Lamp links to a deleted category (2), a location that does not exist (9) and a date that
    // does not parse; Atlas fills every column in the item table's order.
    const QString file = makeOne(
        QStringLiteral("broken.vtro"),
        QStringLiteral("INSERT INTO category VALUES (1, 'Books', 0), (2, 'Gone', 1);"
                       "INSERT INTO location VALUES (1, 'Attic', 0);"
                       "INSERT INTO item VALUES (1, 'Lamp', NULL, NULL, 2, 9, NULL, 'garbage', "
                       "NULL, NULL, NULL, 0), (2, 'Atlas', 'M', 'X', 1, 1, 'S1', '2007-03-05', "
                       "3, 19.99, '/p.png', 0);"));
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(file));
    QVERIFY(store.loadInventory());
    const Item *lamp = store.items.value(1);
    QVERIFY(lamp);
    // A link to a skipped or missing row loads as a null pointer, and no category or location is
    // made up to satisfy it.
    QCOMPARE(lamp->category(), nullptr);
    QCOMPARE(lamp->location(), nullptr);
    // An unparsable date loads as an invalid QDate, and a NULL quantity as 0.
    QVERIFY(!lamp->dateAcquired().isValid());
    QCOMPARE(lamp->quantity(), 0);
    QCOMPARE(store.categories.size(), 1);
    QCOMPARE(store.locations.size(), 1);

    const Item *atlas = store.items.value(2);
    QCOMPARE(atlas->category()->name(), QStringLiteral("Books"));
    QCOMPARE(atlas->location()->name(), QStringLiteral("Attic"));
    QCOMPARE(atlas->manufacturer(), QStringLiteral("M"));
    QCOMPARE(atlas->serialNumber(), QStringLiteral("S1"));
    // '2007-03-05' is read as year-month-day.
    QCOMPARE(atlas->dateAcquired(), QDate(2007, 3, 5));
    QCOMPARE(atlas->quantity(), 3);
    QCOMPARE(atlas->itemValue(), 19.99);
    QCOMPARE(atlas->imageLocation(), QStringLiteral("/p.png"));
    QVERIFY(!atlas->isDeleted());
}

void OpeningTest::reloadGivesFreshRecords()
{
    const QString file = makeOne(
        QStringLiteral("twice.vtro"),
        QStringLiteral("INSERT INTO category VALUES (1, 'Books', 0);"
                       "INSERT INTO location VALUES (1, 'Attic', 0);"
                       "INSERT INTO item (id, name, categoryid, locationid, deleted) VALUES "
                       "(1, 'Lamp', 1, 1, 0);"));
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(file));
    QVERIFY(store.loadInventory());
    const Item *first = store.items.value(1);
    const Category *firstCategory = store.categories.value(1);
    // A second load builds new objects instead of reusing those from the first.
    QVERIFY(store.loadInventory());
    QCOMPARE(store.items.keys(), QList<int>{1});
    QVERIFY(store.items.value(1) != first);
    QVERIFY(store.categories.value(1) != firstCategory);
    QCOMPARE(store.items.value(1)->name(), first->name());
    // Records from the first load stay readable after the second and still point at each other, so
    // reloading does not delete them.
    QCOMPARE(first->category(), firstCategory);
    QCOMPARE(firstCategory->name(), QStringLiteral("Books"));
}

void OpeningTest::systemFileIsCreated()
{
    // With no system.db present, construction creates one in the working folder.
    SystemDatabase systemDatabase;
    QCOMPARE(systemDatabase.lastFile(), QStringLiteral(""));
    // A fresh system file gives an empty but non-null string; null is kept for an unusable file
    // (see emptySystemFileIsInvalid).
    QVERIFY(!systemDatabase.lastFile().isNull());
    const QString file = QDir::current().filePath(QStringLiteral("system.db"));
    // Tables come in creation order: recentfiles, then filedata, with one empty entry under fileid
    // 1 and version 2.1.
    QCOMPARE(sqlite(file, QStringLiteral("SELECT name FROM sqlite_master ORDER BY rowid;")),
             QStringLiteral("recentfiles\nfiledata"));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT fileid, quote(filename) FROM recentfiles;")),
             QStringLiteral("1|''"));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT version FROM filedata;")), QStringLiteral("2.1"));
}

void OpeningTest::olderSystemFileIsAccepted()
{
    // A 2.0 system file written by hand, with one remembered path.
    sqlite(QStringLiteral("system.db"),
           QStringLiteral("CREATE TABLE recentfiles( fileid int, filename varchar(200));"
                          "INSERT INTO recentfiles VALUES (1, '/home/a.vtro');"
                          "CREATE TABLE filedata( version varchar(10) );"
                          "INSERT INTO filedata VALUES ('2.0');"));
    ModalAnswerer answerer;
    SystemDatabase systemDatabase;
    QCOMPARE(systemDatabase.lastFile(), QStringLiteral("/home/a.vtro"));
    QVERIFY(answerer.unexpected.isEmpty());
    // An older system file is read as is, with no dialog and no rewrite of its version.
    QCOMPARE(sqlite(QStringLiteral("system.db"), QStringLiteral("SELECT version FROM filedata;")),
             QStringLiteral("2.0"));
}

void OpeningTest::emptySystemFileIsInvalid()
{
    // A zero-byte file is refused as a system file, while a missing one is created.
    TestFiles::writeBytes(QStringLiteral("system.db"), QByteArray());
    ModalAnswerer answerer;
    // The error box appears during construction, so the callback must be armed before
    // SystemDatabase is made.
    answerer.expect([&answerer](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        answerer.titles << box->windowTitle();
        answerer.texts << box->text();
        ModalAnswerer::clickLater(box->button(QMessageBox::Ok));
    });
    SystemDatabase systemDatabase;
    QCOMPARE(answerer.titles, QStringList{errorTitle});
    QCOMPARE(answerer.texts,
             QStringList{QStringLiteral("The system file you are trying to open is invalid.\n")});
    // After the error lastFile is null, unlike the empty string of a fresh file.
    QVERIFY(systemDatabase.lastFile().isNull());
    QVERIFY(answerer.unexpected.isEmpty());

    // Reconnecting shows it again, and remembering changes nothing.
    const QString file = makeOne(QStringLiteral("a.vtro"));
    InventoryStore store(&systemDatabase);
    QVERIFY(store.openFile(file));
    // openFile shows nothing further; the second error box comes from setLastFile.
    answerer.pressButton(QMessageBox::Ok);
    systemDatabase.setLastFile(store.fileName);
    QCOMPARE(answerer.titles, (QStringList{errorTitle, errorTitle}));
    QVERIFY(answerer.unexpected.isEmpty());
    // Still zero bytes, so the failed setLastFile wrote nothing.
    QCOMPARE(QFileInfo(QStringLiteral("system.db")).size(), 0);
}

void OpeningTest::lastFileReconnectsAfterInventoryOpened()
{
    const QString file = makeOne(QStringLiteral("remembered.vtro"));
    {
        SystemDatabase systemDatabase;
        // The store shares the connection with systemDatabase, so reading lastFile after the
        // second open needs SystemDatabase to reconnect to system.db.
        InventoryStore store(&systemDatabase);
        QVERIFY(store.openFile(file));
        systemDatabase.setLastFile(store.fileName);
        QVERIFY(store.openFile(file));
        QCOMPARE(systemDatabase.lastFile(), file);
    }
    // A new object after the first is gone reads the path back, so setLastFile stored it on disk.
    SystemDatabase later;
    QCOMPARE(later.lastFile(), file);
}

QTEST_MAIN(OpeningTest)
#include "tst_opening.moc"
