/*
 * Tests in-place conversion of older inventory files by InventoryStore. Most tests build a version
 * 1.2 file with the sqlite shell from the old tables, convert it with connectFile and upgradeFile,
 * then check the new tables with SQL and check the records of the reloaded store. Other tests
 * cover the 2.0 to 2.1 step, versions with no step, the upgrade questions asked by openFile, the
 * wait cursor and the progress dialog, a commit blocked by a reader, and a process killed
 * mid-conversion. main turns on the conversion's debug trace of each item's date, and the message
 * handlers here count those trace lines. When UPGRADE_CRASH_FILE is set, main instead runs as a
 * child that converts that file and dies at the third item.
 */
#include "modalanswerer.h"
#include "testfiles.h"

#include "storage/inventorystore.h"
#include "storage/upgradeprogress.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

using TestFiles::sqlite;

namespace {

// When this environment variable holds a path, main runs convertAndCrash on that file instead of
// the tests.
const char crashFileVariable[] = "UPGRADE_CRASH_FILE";

// The tables of a version 1.2 file, as far as the conversion reads them.
QString oldFileSql(const QString &rows)
{
    // The reg row marks the file as version 1.2. Callers add rows or an UPDATE of reg after the
    // table definitions.
    return QStringLiteral(
               "CREATE TABLE reg (version varchar(10)); INSERT INTO reg VALUES ('1.2');"
               "CREATE TABLE categories (categoryid INTEGER, categoryname VARCHAR(100));"
               "CREATE TABLE items (itemid INTEGER, itemname VARCHAR(100), manufacturer "
               "VARCHAR(100), model VARCHAR(100), isbn VARCHAR(100), categoryid INTEGER, location "
               "VARCHAR(100), dateacquired INTEGER, quantity INTEGER, value DECIMAL);") +
           rows;
}

QString oldItem(int id, const QString &name, int categoryId, const QString &location,
                qint64 seconds = 0)
{
    // Other columns are built from the id. For example, oldItem(1, ...) gives model M1, isbn SN1,
    // quantity 1 and value 1.25, which convertedFileHasOnlyTheNewTables expects. seconds defaults
    // to 0, whose traced date ends in 1970. A null location QString becomes the empty text ''.
    return QStringLiteral("INSERT INTO items VALUES (%1, '%2', 'Maker', 'M%1', 'SN%1', %3, '%4', "
                          "%5, %1, %1.25);")
        .arg(id)
        .arg(name)
        .arg(categoryId)
        .arg(location)
        .arg(seconds);
}

QString fullDump(const QString &file)
{
    return sqlite(file, QStringLiteral(".dump"));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // Returns an empty array if the file cannot be opened for reading.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Child mode: converts the file and dies without any cleanup at the third
// converted item (the conversion traces each item's date when its logging
// is on), as a crash or a power cut would.
void dieAtThirdItem(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The counter is static, so it counts across calls. std::_Exit ends the process at once, with
    // no destructors and no rollback, so the open transaction is left half written with its
    // journal.
    static int dates = 0;
    if (type == QtDebugMsg && message.endsWith(QLatin1String("1970")) && ++dates == 3)
        std::_Exit(3);
}

// The override cursor at each item the conversion writes (it traces each
// item's date), or -1 for none.
QList<int> cursorsWhileConverting;

void recordCursor(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Only debug lines ending in 1970 are item traces, which holds for items made with the default
    // of 0 seconds.
    if (type == QtDebugMsg && message.endsWith(QLatin1String("1970"))) {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        // Stores the cursor shape as an int, or -1 when no override cursor is set.
        cursorsWhileConverting << (cursor ? int(cursor->shape()) : -1);
    }
}

QProgressDialog *visibleProgressDialog()
{
    // Finds a visible QProgressDialog among the top-level widgets, or returns null.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *dialog = qobject_cast<QProgressDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

int convertAndCrash(int argc, char **argv, const QString &file)
{
    // Only a QCoreApplication is made here, because the child shows no widgets and must not stop
    // at a question.
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dieAtThirdItem);
    InventoryStore store(nullptr);
    if (!store.connectFile(file))
        return 1;
    // The return value is not checked. The handler is meant to end the process before upgradeFile
    // returns, and the parent expects exit code 3 rather than 0.
    store.upgradeFile(QStringLiteral("1.2"));
    return 0;
}

} // namespace

// Converting files of older versions in place.
class UpgradeTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void versionTwoZeroOnlyChangesTheVersion();
    void versionsWithoutStepAreUntouched_data();
    void versionsWithoutStepAreUntouched();
    void sectionsAndLinks_data();
    void sectionsAndLinks();
    void datesAreTruncatedTowardZero_data();
    void datesAreTruncatedTowardZero();
    void convertedFileHasOnlyTheNewTables();
    void unlinkedItemsGoToUnknown_data();
    void unlinkedItemsGoToUnknown();
    void nullTextsBecomeEmptyTexts();
    void openingConvertsStepByStep();
    void interruptedConversionLeavesFileIntact();
    void failedCommitLeavesFileIntact();
    void waitCursorOnlyWhileConverting();
    void progressDialogShowsLongWork();

private:
    QString makeOld(const QString &rows)
    {
        // Every old file has the same path in m_dir. The file is removed first, so the sqlite
        // shell creates a new database rather than adding to an earlier one.
        const QString file = m_dir.filePath(QStringLiteral("old.vtro"));
        QFile::remove(file);
        sqlite(file, oldFileSql(rows));
        return file;
    }
    void convert(InventoryStore &store, const QString &file)
    {
        // Connects without the question that openFile asks, checks that the file reports 1.2 and
        // runs the 1.2 conversion.
        QVERIFY(store.connectFile(file));
        QCOMPARE(store.fileVersion(), QStringLiteral("1.2"));
        QVERIFY(store.upgradeFile(QStringLiteral("1.2")));
    }

    // One directory for the whole run; makeOld replaces old.vtro each time.
    QTemporaryDir m_dir;
};

void UpgradeTest::init()
{
    QVERIFY(m_dir.isValid());
    QFile::remove(QStringLiteral("system.db"));
}

void UpgradeTest::cleanup()
{
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
}

// Upgrading 2.0 changes only the version in filedata. The whole dump must equal the old one with
// just 2.0 replaced by 2.1, so rows and deleted flags stay the same.
void UpgradeTest::versionTwoZeroOnlyChangesTheVersion()
{
    const QString file = TestFiles::makeInventory(
        m_dir.filePath(QStringLiteral("two.vtro")),
        QStringLiteral("UPDATE filedata SET version = '2.0', firstname = 'Ann';"
                       "INSERT INTO category VALUES (1, 'Books', 0), (2, 'Gone', 1);"
                       "INSERT INTO location VALUES (4, 'Attic', 0);"
                       "INSERT INTO item VALUES (3, 'Atlas', '', '', 1, 4, '', '2007-03-05', 1, "
                       "2.5, '', 0);"));
    const QString before = fullDump(file);
    InventoryStore store(nullptr);
    QVERIFY(store.connectFile(file));
    QVERIFY(store.upgradeFile(QStringLiteral("2.0")));
    QCOMPARE(fullDump(file), QString(before).replace(QStringLiteral("'Ann','','','2.0'"),
                                                     QStringLiteral("'Ann','','','2.1'")));
    // Makes sure the text being replaced exists. Otherwise the replace would do nothing and the
    // comparison would only show that the file is unchanged.
    QVERIFY(before.contains(QStringLiteral("'Ann','','','2.0'")));
}

void UpgradeTest::versionsWithoutStepAreUntouched_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("1.0") << "1.0";
    QTest::newRow("1.1") << "1.1";
    QTest::newRow("2.1") << "2.1";
    QTest::newRow("unknown") << "unknown";
}

void UpgradeTest::versionsWithoutStepAreUntouched()
{
    QFETCH(QString, version);
    // The reg row is set to the version under test. upgradeFile must refuse it and leave every
    // byte of the file as it was.
    const QString file = makeOld(QStringLiteral("UPDATE reg SET version = '%1';").arg(version) +
                                 oldItem(1, QStringLiteral("Lamp"), 1, QStringLiteral("Attic")));
    const QByteArray before = fileBytes(file);
    InventoryStore store(nullptr);
    QVERIFY(store.connectFile(file));
    QVERIFY(!store.upgradeFile(version));
    QCOMPARE(fileBytes(file), before);

    // A store with no connected file also refuses to upgrade.
    InventoryStore closed(nullptr);
    QVERIFY(!closed.upgradeFile(QStringLiteral("1.2")));
}

void UpgradeTest::sectionsAndLinks_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("sectionQuery");
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QString>("itemQuery");
    QTest::addColumn<QString>("items");
    // Old categories 7 and 3 become 1 and 2 in the order of their old rows. The Hammer (old
    // category 3, Tools) therefore links to 2 and the Novel to 1.
    QTest::newRow("categories get new ids in old order")
        << QStringLiteral("INSERT INTO categories VALUES (7, 'Books'), (3, 'Tools');") +
               oldItem(10, QStringLiteral("Hammer"), 3, QStringLiteral("Shed")) +
               oldItem(11, QStringLiteral("Novel"), 7, QStringLiteral("Shed"))
        << "SELECT * FROM category;"
        << "1|Books|0\n2|Tools|0"
        << "SELECT id, name, categoryid FROM item;"
        << "1|Hammer|2\n2|Novel|1";
    // Location texts are compared exactly, so case and a trailing space make new locations. Ids
    // follow first use: Garage is 1, garage is 2 and "Garage " is 3, while the Bike reuses 1.
    QTest::newRow("locations are deduplicated exactly")
        << QStringLiteral("INSERT INTO categories VALUES (1, 'Stuff');") +
               oldItem(1, QStringLiteral("Mower"), 1, QStringLiteral("Garage")) +
               oldItem(2, QStringLiteral("Lamp"), 1, QStringLiteral("garage")) +
               oldItem(3, QStringLiteral("Bike"), 1, QStringLiteral("Garage")) +
               oldItem(4, QStringLiteral("Desk"), 1, QStringLiteral("Garage "))
        << "SELECT id, quote(name), deleted FROM location;"
        << "1|'Garage'|0\n2|'garage'|0\n3|'Garage '|0"
        << "SELECT name, locationid FROM item;"
        << "Mower|1\nLamp|2\nBike|1\nDesk|3";
    // Old files enforce no keys: the link written last for an old id wins.
    QTest::newRow("duplicate old ids follow the last link")
        << QStringLiteral("INSERT INTO categories VALUES (7, 'Books'), (7, 'Novels');") +
               oldItem(1, QStringLiteral("Atlas"), 7, QStringLiteral("Attic")) +
               oldItem(1, QStringLiteral("Globe"), 7, QStringLiteral("Study"))
        << "SELECT * FROM category; SELECT * FROM location;"
        << "1|Books|0\n2|Novels|0\n1|Attic|0\n2|Study|0"
        << "SELECT id, name, categoryid, locationid FROM item;"
        << "1|Atlas|2|2\n2|Globe|2|2";
}

void UpgradeTest::sectionsAndLinks()
{
    QFETCH(QString, rows);
    QFETCH(QString, sectionQuery);
    QFETCH(QString, sections);
    QFETCH(QString, itemQuery);
    QFETCH(QString, items);
    const QString file = makeOld(rows);
    InventoryStore store(nullptr);
    convert(store, file);
    QCOMPARE(sqlite(file, sectionQuery), sections);
    QCOMPARE(sqlite(file, itemQuery), items);

    // The reloaded store links each item to the records of the file's rows.
    QStringList links;
    // The first two checks require each item's category and location to be the same objects that
    // the store's maps hold for those ids, not copies.
    for (const Item *item : std::as_const(store.items)) {
        QCOMPARE(item->category(), store.categories.value(item->category()->id()));
        QCOMPARE(item->location(), store.locations.value(item->location()->id()));
        // The two-argument arg() fills %2 with the location name and %3 with the category name.
        links << QStringLiteral("%1|%2|%3")
                     .arg(item->id())
                     .arg(item->location()->name(), item->category()->name());
    }
    QCOMPARE(links.join(QLatin1Char('\n')),
             sqlite(file, QStringLiteral("SELECT item.id, location.name, category.name FROM item "
                                         "JOIN location ON location.id = item.locationid JOIN "
                                         "category ON category.id = item.categoryid ORDER BY "
                                         "item.id;")));
}

void UpgradeTest::datesAreTruncatedTowardZero_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("trace");
    // Dates are whole days from the seconds, truncated toward zero. 86399 gives day 0 and 86400
    // gives day 1. -1 gives day 0 as well, not day -1, and only -86401 reaches day -1, which is
    // 1969-12-31.
    QTest::newRow("86399") << qint64(86399) << "1970-01-01"
                           << "Thu Jan 1 1970";
    QTest::newRow("86400") << qint64(86400) << "1970-01-02"
                           << "Fri Jan 2 1970";
    QTest::newRow("-1") << qint64(-1) << "1970-01-01"
                        << "Thu Jan 1 1970";
    QTest::newRow("-86401") << qint64(-86401) << "1969-12-31"
                            << "Wed Dec 31 1969";
    QTest::newRow("2007-03-05") << qint64(1173052800) << "2007-03-05"
                                << "Mon Mar 5 2007";
}

void UpgradeTest::datesAreTruncatedTowardZero()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, stored);
    QFETCH(QString, trace);
    const QString file =
        makeOld(QStringLiteral("INSERT INTO categories VALUES (1, 'Stuff');") +
                oldItem(1, QStringLiteral("Lamp"), 1, QStringLiteral("Attic"), seconds));
    // The test fails if the conversion does not log this exact trace for the item.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(trace));
    InventoryStore store(nullptr);
    convert(store, file);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT dateacquired FROM item;")), stored);
    QCOMPARE(store.items.value(1)->dateAcquired(), QDate::fromString(stored, Qt::ISODate));
}

void UpgradeTest::convertedFileHasOnlyTheNewTables()
{
    const QString file =
        makeOld(QStringLiteral("INSERT INTO categories VALUES (1, 'Stuff');") +
                oldItem(1, QStringLiteral("Lamp"), 1, QStringLiteral("Attic"), 86400 * 3));
    InventoryStore store(nullptr);
    convert(store, file);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "ORDER BY name;")),
             QStringLiteral("category\nfiledata\nitem\nlocation"));
    // The new filedata row has empty name and address texts and version 2.0.
    QCOMPARE(sqlite(file, QStringLiteral("SELECT quote(firstname), quote(lastname), "
                                         "quote(address), version FROM filedata;")),
             QStringLiteral("''|''|''|2.0"));
    // The old isbn becomes the serial number. The image location is empty and the deleted flag is
    // 0.
    QCOMPARE(sqlite(file, QStringLiteral("SELECT * FROM item;")),
             QStringLiteral("1|Lamp|Maker|M1|1|1|SN1|1970-01-04|1|1.25||0"));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT quote(imagelocation) FROM item;")),
             QStringLiteral("''"));
    QCOMPARE(store.fileVersion(), QStringLiteral("2.0"));
    QVERIFY(store.validateSchema(QStringLiteral("2.0")));
    QCOMPARE(store.items.size(), 1);
    QCOMPARE(store.items.value(1)->imageLocation(), QStringLiteral(""));
    QVERIFY(!store.items.value(1)->isDeleted());
}

void UpgradeTest::unlinkedItemsGoToUnknown_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("locations");
    QTest::addColumn<QString>("links");
    // Unknown is only added when some item needs it, and it takes the id after all real sections.
    // In "neither, twice" the Saw has no location and comes before the Cup in the Shed, yet the
    // Shed is 2 and the one shared Unknown is 3.
    const QString regular = QStringLiteral("INSERT INTO categories VALUES (5, 'Books'), (6, "
                                           "'Tools');") +
                            oldItem(1, QStringLiteral("Atlas"), 5, QStringLiteral("Attic"));
    QTest::newRow("all linked") << regular << "1|Books\n2|Tools"
                                << "1|Attic"
                                << "1|1";
    QTest::newRow("no location") << regular + oldItem(2, QStringLiteral("Saw"), 6, QString())
                                 << "1|Books\n2|Tools"
                                 << "1|Attic\n2|Unknown"
                                 << "1|1\n2|2";
    // Old category 9 does not exist, so the Saw goes to a new Unknown category with id 3.
    QTest::newRow("no category") << regular +
                                        oldItem(2, QStringLiteral("Saw"), 9, QStringLiteral("Shed"))
                                 << "1|Books\n2|Tools\n3|Unknown"
                                 << "1|Attic\n2|Shed"
                                 << "1|1\n3|2";
    QTest::newRow("neither, twice")
        << regular + oldItem(2, QStringLiteral("Saw"), 9, QString()) +
               oldItem(3, QStringLiteral("Pen"), 8, QString()) +
               oldItem(4, QStringLiteral("Cup"), 6, QStringLiteral("Shed"))
        << "1|Books\n2|Tools\n3|Unknown"
        << "1|Attic\n2|Shed\n3|Unknown"
        << "1|1\n3|3\n3|3\n2|2";
}

void UpgradeTest::unlinkedItemsGoToUnknown()
{
    QFETCH(QString, rows);
    QFETCH(QString, categories);
    QFETCH(QString, locations);
    QFETCH(QString, links);
    const QString file = makeOld(rows);
    InventoryStore store(nullptr);
    convert(store, file);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT id, name FROM category;")), categories);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT id, name FROM location;")), locations);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT categoryid, locationid FROM item;")), links);
    // Every reloaded item must have both links, including those sent to Unknown.
    for (const Item *item : std::as_const(store.items)) {
        QVERIFY(item->category());
        QVERIFY(item->location());
    }
}

void UpgradeTest::nullTextsBecomeEmptyTexts()
{
    const QString file = makeOld(QStringLiteral(
        "INSERT INTO categories VALUES (1, NULL);"
        "INSERT INTO items VALUES (1, NULL, NULL, NULL, NULL, 1, 'Attic', NULL, NULL, NULL);"));
    InventoryStore store(nullptr);
    convert(store, file);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT quote(name) FROM category;")),
             QStringLiteral("''"));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT quote(name), quote(manufacturer), quote(model), "
                                         "quote(serialnumber), dateacquired, quantity, itemvalue "
                                         "FROM item;")),
             QStringLiteral("''|''|''|''|1970-01-01|0|0"));
}

void UpgradeTest::openingConvertsStepByStep()
{
    const QString file = makeOld(QStringLiteral("INSERT INTO categories VALUES (1, 'Stuff');") +
                                 oldItem(1, QStringLiteral("Lamp"), 1, QStringLiteral("Attic")) +
                                 oldItem(2, QStringLiteral("Vase"), 1, QStringLiteral("Hall")));
    InventoryStore store(nullptr);
    ModalAnswerer answerer;
    answerer.pressButtonText(QStringLiteral("Upgrade"));
    QVERIFY(store.openFile(file));
    QCOMPARE(store.fileName, file);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT version FROM filedata;")), QStringLiteral("2.0"));

    answerer.pressButtonText(QStringLiteral("Upgrade"));
    QVERIFY(store.openFile(file));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT version FROM filedata;")), QStringLiteral("2.1"));
    QCOMPARE(answerer.texts.size(), 2);
    QVERIFY(answerer.texts.at(0).startsWith(QStringLiteral("The file version (1.2)")));
    QVERIFY(answerer.texts.at(1).startsWith(QStringLiteral("The file version (2.0)")));
    QVERIFY(answerer.unexpected.isEmpty());

    QVERIFY(store.loadInventory());
    QCOMPARE(store.items.size(), 2);
    QCOMPARE(store.items.value(2)->location()->name(), QStringLiteral("Hall"));

    // A third open asks nothing.
    QVERIFY(store.openFile(file));
    QVERIFY(answerer.unexpected.isEmpty());
}

void UpgradeTest::interruptedConversionLeavesFileIntact()
{
    // Five items alternate between the two categories, each in its own room, so the third traced
    // item is reached before the conversion ends.
    QString rows = QStringLiteral("INSERT INTO categories VALUES (1, 'Stuff'), (2, 'More');");
    for (int id = 1; id <= 5; ++id)
        rows += oldItem(id, QStringLiteral("Thing"), 1 + id % 2, QStringLiteral("Room %1").arg(id));
    const QString file = makeOld(rows);
    const QString before = fullDump(file);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(crashFileVariable), file);
    child.setProcessEnvironment(environment);
    // Starts this same test binary. The environment variable makes its main run convertAndCrash.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    // Exit code 3 can only come from the std::_Exit in dieAtThirdItem.
    QCOMPARE(child.exitCode(), 3);
    // SQLite finds the crashed transaction's journal and rolls it back.
    QVERIFY(QFile::exists(file + QStringLiteral("-journal")));
    QCOMPARE(fullDump(file), before);
}

void UpgradeTest::failedCommitLeavesFileIntact()
{
    const QString file = makeOld(QStringLiteral("INSERT INTO categories VALUES (1, 'Stuff');") +
                                 oldItem(1, QStringLiteral("Lamp"), 1, QStringLiteral("Attic")));
    const QString before = fullDump(file);
    const QString reader = QStringLiteral("reader");
    {
        // A reader in the middle of a query keeps the file from being
        // committed to (after the driver's busy timeout).
        QSqlDatabase readerDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), reader);
        readerDatabase.setDatabaseName(file);
        QVERIFY(readerDatabase.open());
        QSqlQuery reading(readerDatabase);
        QVERIFY(reading.exec(QStringLiteral("SELECT * FROM items")));
        // A started SELECT that has not finished keeps the reader's lock on the file.
        QVERIFY(reading.next());

        InventoryStore store(nullptr);
        QVERIFY(store.connectFile(file));
        QVERIFY(!store.upgradeFile(QStringLiteral("1.2")));
        QVERIFY2(store.lastErrorText().contains(QStringLiteral("locked")),
                 qPrintable(store.lastErrorText()));
        // The failed upgrade leaves no records loaded in the store.
        QVERIFY(store.items.isEmpty());
        reading.finish();
        readerDatabase.close();
    }
    QSqlDatabase::removeDatabase(reader);
    QCOMPARE(fullDump(file), before);
}

// With two items, the wait cursor must be set while each one is converted. It must not be set
// while the question is shown, and both the cursor and the progress dialog must be gone once
// openFile returns.
void UpgradeTest::waitCursorOnlyWhileConverting()
{
    const QString file = makeOld(QStringLiteral("INSERT INTO categories VALUES (1, 'Stuff');") +
                                 oldItem(1, QStringLiteral("Lamp"), 1, QStringLiteral("Attic")) +
                                 oldItem(2, QStringLiteral("Vase"), 1, QStringLiteral("Hall")));
    InventoryStore store(nullptr);
    ModalAnswerer answerer;
    // The question waits for the user, so it must not look busy.
    bool questionLooksBusy = true;
    answerer.expect([&questionLooksBusy](QWidget *modal) {
        questionLooksBusy = QGuiApplication::overrideCursor() != nullptr;
        // Clicks Yes later on, so the modal question can run its event loop first.
        ModalAnswerer::clickLater(qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Yes));
    });
    cursorsWhileConverting.clear();
    // The previous handler is put back right after openFile, so only messages from the conversion
    // are recorded.
    const QtMessageHandler previous = qInstallMessageHandler(recordCursor);
    const bool opened = store.openFile(file);
    qInstallMessageHandler(previous);
    QVERIFY(opened);
    QVERIFY(answerer.allAnswered());
    QVERIFY(!questionLooksBusy);
    QCOMPARE(cursorsWhileConverting, QList<int>({int(Qt::WaitCursor), int(Qt::WaitCursor)}));
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!visibleProgressDialog());
}

// UpgradeProgress sets the wait cursor when it is made. It shows and advances the dialog with each
// step, and removes both the dialog and the cursor when the scope ends.
void UpgradeTest::progressDialogShowsLongWork()
{
    {
        // No minimum duration: the dialog shows at the first step.
        UpgradeProgress progress(4, 0);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        for (int done = 0; done < 4; ++done)
            progress.step();
        QProgressDialog *dialog = visibleProgressDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Vantoro File Upgrade"));
        QCOMPARE(dialog->labelText(),
                 QStringLiteral("Upgrading the file to the current file version (2.1)..."));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog->value(), 4);
        QCOMPARE(dialog->maximum(), 4);
    }
    QVERIFY(!visibleProgressDialog());
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A custom main makes a QApplication for the widget tests. When the crash variable is set, it runs
// the child mode instead.
int main(int argc, char **argv)
{
    // The conversion traces each item's date; these tests follow the trace.
    QLoggingCategory::setFilterRules(QStringLiteral("vantoro.*=true"));
    const QString crashFile = qEnvironmentVariable(crashFileVariable);
    if (!crashFile.isEmpty())
        return convertAndCrash(argc, argv, crashFile);
    QApplication app(argc, argv);
    UpgradeTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_upgrade.moc"
