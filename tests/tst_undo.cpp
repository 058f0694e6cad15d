/*
 * Tests the single-level undo of an InventoryStore's last delete, using a temporary inventory file
 * filled from fixed rows. Each test opens the file through a store, deletes something and compares
 * the sqlite shell's dump of the file before and after, so an undo must put back the exact rows
 * and not just clear a deleted flag. init builds a fresh file for every test. cleanup turns off
 * any planned write failure and closes the default connection, so no store state carries over into
 * the next test. FailingVfs is installed once so that one test can make chosen writes fail.
 */
#include "failingvfs.h"
#include "testfiles.h"

#include "storage/inventorystore.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

using TestFiles::sqlite;

namespace {

// Rows with values the program would write differently (a text value, no
// date, a null column) and a row deleted in an earlier session, so that
// "exactly as before" covers more than the deleted flag.
const QString rowsSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Furniture', 0), (2, 'Books', 0), (3, 'Spare', 0);"
    "INSERT INTO location VALUES (1, 'Attic', 0), (2, 'Hall', 0);"
    "INSERT INTO item VALUES (1, 'Sofa', 'Maker', 'S1', 1, 1, 'SN1', '2007-03-05', 1, 300, '', 0),"
    " (2, 'Chair', '', '', 1, 2, '', NULL, 4, '12.50', NULL, 0),"
    " (3, 'Atlas', 'Press', '', 2, 2, '', '2010-01-01', 1, 20, '', 0),"
    " (4, 'Old lamp', '', '', 1, 1, '', NULL, 1, 5, '', 1),"
    " (5, 'Desk', '', '', 1, 2, '', '2011-11-11', 1, 80.25, '', 0);");

// The dump holds the schema and every row. Comparing dumps therefore also checks the Old lamp row,
// which was deleted in an earlier session, and the text '12.50' that the program itself would not
// write.
QString dump(const QString &file)
{
    return sqlite(file, QStringLiteral(".dump"));
}

} // namespace

// Undo of the last delete: exactly the rows it changed come back, in one
// transaction, and only until something else changes the file.
class UndoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void undoRestoresExactlyTheRowsBefore_data();
    void undoRestoresExactlyTheRowsBefore();
    void nothingToUndoAtFirst();
    void otherWritesEndUndo_data();
    void otherWritesEndUndo();
    void anotherFileEndsUndo();
    void failedUndoChangesNothing();

private:
    // Runs the delete named by kind on the store's records.
    static bool runDelete(InventoryStore &store, const QString &kind)
    {
        // The ids come from rowsSql. Item 1 is the Sofa, category 1 is Furniture, 2 is Books and 3
        // is the empty Spare, and locations 1 and 2 are Attic and Hall.
        if (kind == QLatin1String("item"))
            return store.deleteItem(store.items.value(1));
        if (kind == QLatin1String("empty category"))
            return store.deleteCategory(store.categories.value(3));
        if (kind == QLatin1String("category, items deleted"))
            return store.deleteCategoryWithItems(store.categories.value(1), nullptr);
        if (kind == QLatin1String("category, items moved"))
            return store.deleteCategoryWithItems(store.categories.value(1),
                                                 store.categories.value(2));
        if (kind == QLatin1String("location, items deleted"))
            return store.deleteLocationWithItems(store.locations.value(2), nullptr);
        // Any other kind falls through to deleting Hall and moving its items to Attic.
        return store.deleteLocationWithItems(store.locations.value(2), store.locations.value(1));
    }

    // Path of the inventory file that init makes for the current test.
    QString m_file;
    // A new QTemporaryDir is made for each test, so each test starts from an unchanged copy of
    // rowsSql.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void UndoTest::initTestCase()
{
    FailingVfs::install();
}

void UndoTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = TestFiles::makeInventory(m_dir->filePath(QStringLiteral("home.vtro")), rowsSql);
    // Removes any system.db left in the working directory, so every test starts without one.
    QFile::remove(QStringLiteral("system.db"));
}

void UndoTest::cleanup()
{
    FailingVfs::reset();
    // Passing false keeps database() from opening the connection just to close it.
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
}

void UndoTest::undoRestoresExactlyTheRowsBefore_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<QString>("doneText");
    // restoredSection and restoredItem are the ids the store reports as brought back after undo.
    // An item id of 0 means the store reports no single restored item, as when a whole section
    // comes back.
    QTest::addColumn<int>("restoredSection");
    QTest::addColumn<int>("restoredItem");
    QTest::newRow("item") << "item" << QStringLiteral("Delete Item \u201cSofa\u201d")
                          << QStringLiteral("Deleted item \u201cSofa\u201d. Ctrl+Z brings it back.")
                          << 1 << 1;
    QTest::newRow("empty category")
        << "empty category" << QStringLiteral("Delete Category \u201cSpare\u201d")
        << QStringLiteral("Deleted category \u201cSpare\u201d. Ctrl+Z brings it back.") << 3 << 0;
    // "its 3 items" counts only live rows. Furniture holds Sofa, Chair and Desk, and the Old lamp
    // row was already deleted before this session.
    QTest::newRow("category, items deleted")
        << "category, items deleted" << QStringLiteral("Delete Category \u201cFurniture\u201d")
        << QStringLiteral("Deleted category \u201cFurniture\u201d and its 3 items. Ctrl+Z brings "
                          "them back.")
        << 1 << 0;
    QTest::newRow("category, items moved")
        << "category, items moved" << QStringLiteral("Delete Category \u201cFurniture\u201d")
        << QStringLiteral("Deleted category \u201cFurniture\u201d; its 3 items moved to "
                          "\u201cBooks\u201d. Ctrl+Z brings it all back.")
        << 1 << 0;
    // Hall (location 2) holds Chair, Atlas and Desk, which makes the 3 items named in the message.
    QTest::newRow("location, items deleted")
        << "location, items deleted" << QStringLiteral("Delete Location \u201cHall\u201d")
        << QStringLiteral("Deleted location \u201cHall\u201d and its 3 items. Ctrl+Z brings them "
                          "back.")
        << 2 << 0;
    QTest::newRow("location, items moved")
        << "location, items moved" << QStringLiteral("Delete Location \u201cHall\u201d")
        << QStringLiteral("Deleted location \u201cHall\u201d; its 3 items moved to "
                          "\u201cAttic\u201d. Ctrl+Z brings it all back.")
        << 2 << 0;
}

void UndoTest::undoRestoresExactlyTheRowsBefore()
{
    QFETCH(QString, kind);
    QFETCH(QString, undoText);
    QFETCH(QString, doneText);
    QFETCH(int, restoredSection);
    QFETCH(int, restoredItem);
    const QString before = dump(m_file);
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(m_file));
    QVERIFY(store.loadInventory());
    QVERIFY(runDelete(store, kind));
    // Makes sure the delete really changed the file, so the later equality with before proves the
    // undo worked.
    QVERIFY(dump(m_file) != before);
    QVERIFY(store.canUndo());
    QCOMPARE(store.undoText(), undoText);
    QCOMPARE(store.lastDeleteText(), doneText);

    QVERIFY2(store.undoLastDelete(), qPrintable(store.lastErrorText()));
    QCOMPARE(dump(m_file), before);
    QVERIFY(!store.canUndo());
    QVERIFY(store.undoText().isEmpty());
    QVERIFY(store.lastDeleteText().isEmpty());
    // There are five item rows, and the Old lamp is already deleted, so four records are expected
    // after the undo.
    QCOMPARE(store.items.size(), 4);
    QCOMPARE(store.categories.size(), 3);
    QCOMPARE(store.locations.size(), 2);
    QVERIFY(store.restoredSection());
    QCOMPARE(store.restoredSection()->id(), restoredSection);
    // The restored section is a Location for the location rows and a Category for every other row.
    QCOMPARE(store.restoredSection()->kind(), kind.startsWith(QLatin1String("location"))
                                                  ? SectionKind::Location
                                                  : SectionKind::Category);
    // restoredItem() may be null, and a null is compared as id 0.
    QCOMPARE(store.restoredItem() ? store.restoredItem()->id() : 0, restoredItem);
    // One level only.
    QVERIFY(!store.undoLastDelete());
    QCOMPARE(dump(m_file), before);
}

// A store that has done no delete has nothing to undo. Undo is not saved in the file, so a second
// store on the same file cannot undo the first store's delete.
void UndoTest::nothingToUndoAtFirst()
{
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(m_file));
    QVERIFY(store.loadInventory());
    QVERIFY(!store.canUndo());
    QVERIFY(!store.undoLastDelete());
    QVERIFY(!store.restoredSection());

    // A delete of an earlier session stays deleted.
    QVERIFY(store.deleteItem(store.items.value(1)));
    const QString deleted = dump(m_file);
    InventoryStore later(nullptr);
    // later never calls loadInventory, so its undo state can only come from openFile.
    QVERIFY(later.openFile(m_file));
    QVERIFY(!later.canUndo());
    QVERIFY(!later.undoLastDelete());
    QCOMPARE(dump(m_file), deleted);
}

void UndoTest::otherWritesEndUndo_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("edit an item") << "item";
    QTest::newRow("add a category") << "category";
    QTest::newRow("rename a location") << "location";
    QTest::newRow("move items") << "move";
    QTest::newRow("another delete's items") << "delete items";
}

// After a delete, each kind of write listed in the _data rows must end the undo. A following undo
// then fails without touching the file.
void UndoTest::otherWritesEndUndo()
{
    QFETCH(QString, write);
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(m_file));
    QVERIFY(store.loadInventory());
    QVERIFY(store.deleteItem(store.items.value(1)));
    QVERIFY(store.canUndo());
    if (write == QLatin1String("item")) {
        Item *atlas = store.items.value(3);
        atlas->setName(QStringLiteral("Globe"));
        QVERIFY(store.saveItem(atlas));
    } else if (write == QLatin1String("category")) {
        Category *category = store.adopt(new Category);
        category->setName(QStringLiteral("Tools"));
        QVERIFY(store.saveCategory(category));
    } else if (write == QLatin1String("location")) {
        Location *hall = store.locations.value(2);
        hall->setName(QStringLiteral("Corridor"));
        QVERIFY(store.saveLocation(hall));
    } else if (write == QLatin1String("move")) {
        // Moves all of Books' items to Spare.
        QVERIFY(store.moveCategoryItems(store.categories.value(2), store.categories.value(3)));
    } else {
        QVERIFY(store.deleteCategoryItems(store.categories.value(2)));
    }
    QVERIFY(!store.canUndo());
    QVERIFY(store.undoText().isEmpty());
    // Dumps after the write, so the check below shows that the failed undo wrote nothing.
    const QString after = dump(m_file);
    QVERIFY(!store.undoLastDelete());
    QCOMPARE(dump(m_file), after);
}

// Undo is tied to the open file. Reopening the same path keeps it, and opening a different file
// drops it without writing to either file.
void UndoTest::anotherFileEndsUndo()
{
    const QString other =
        TestFiles::makeInventory(m_dir->filePath(QStringLiteral("other.vtro")), rowsSql);
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(m_file));
    QVERIFY(store.loadInventory());
    QVERIFY(store.deleteItem(store.items.value(1)));
    // Opening the same file again (the store reconnects that way) keeps it.
    QVERIFY(store.openFile(m_file));
    QVERIFY(store.canUndo());
    const QString otherBefore = dump(other);
    QVERIFY(store.openFile(other));
    QVERIFY(!store.canUndo());
    QVERIFY(!store.undoLastDelete());
    QCOMPARE(dump(other), otherBefore);
}

// The undo of a delete that moved items runs as one transaction. Every partial failure must leave
// the file, the in-memory records and the pending undo as they were after the delete.
void UndoTest::failedUndoChangesNothing()
{
    const QString before = dump(m_file);
    InventoryStore store(nullptr);
    QVERIFY(store.openFile(m_file));
    QVERIFY(store.loadInventory());
    QVERIFY(store.deleteCategoryWithItems(store.categories.value(1), store.categories.value(2)));
    const QString deleted = dump(m_file);

    // Fail the first write, then the second, ... until the undo needs fewer writes.
    int failures = 0;
    // Fails write 1, then write 2, and so on. Once n is larger than the number of writes the undo
    // needs, the undo succeeds, and writesSeen() below n shows that no planned failure was hit.
    for (int n = 1;; ++n) {
        FailingVfs::failWriteNumber(n);
        if (store.undoLastDelete()) {
            QVERIFY(FailingVfs::writesSeen() < n);
            break;
        }
        ++failures;
        FailingVfs::reset();
        QVERIFY(!store.lastErrorText().isEmpty());
        QCOMPARE(dump(m_file), deleted);
        QVERIFY(store.canUndo());
        // The in-memory records also stay as they were after the delete: category 1 is gone and
        // the Sofa is still in Books (id 2).
        QVERIFY(!store.categories.contains(1));
        QCOMPARE(store.items.value(1)->category()->id(), 2);
        // Stops the loop if the undo keeps failing after many tries.
        QVERIFY(n < 100);
    }
    FailingVfs::reset();
    // Proves that at least one write really failed, so the loop tested rollback at least once.
    QVERIFY(failures > 0);
    QCOMPARE(dump(m_file), before);
    QVERIFY(!store.canUndo());
}

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
