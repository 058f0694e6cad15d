/*
 * Tests that InventoryStore writes categories, locations and items into a real inventory file and
 * keeps its in-memory maps in step with the rows. Each test builds a file from baseRows plus
 * optional extra SQL, opens and loads it through openInto, performs one write, then reads rows
 * back with the sqlite helper and compares the maps through mapText. Several tests add SQLite
 * triggers that abort a chosen statement, showing that a refused single write or batch leaves both
 * the dump of the file and the maps exactly as they were. init and cleanup reset the shared
 * system.db file and the default connection between tests.
 */
#include "testfiles.h"

#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

using TestFiles::sqlite;

namespace {

// Fixture rows: Books holds items 1 and 3, Tools holds 2 and 4; Attic holds items 1 and 4, Shed
// holds 2 and 3. Only Atlas has an acquisition date, and nothing starts deleted.
const QString baseRows = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Books', 0), (2, 'Tools', 0), (3, 'Toys', 0);"
    "INSERT INTO location VALUES (1, 'Attic', 0), (2, 'Shed', 0);"
    "INSERT INTO item VALUES (1, 'Atlas', 'Maps Inc', 'A1', 1, 1, 'S1', '2007-03-05', 1, 12.5, "
    "'', 0), (2, 'Hammer', 'Forge', 'H2', 2, 2, 'S2', NULL, 2, 20, '', 0), (3, 'Novel', '', '', "
    "1, 2, '', NULL, 1, 5, '', 0), (4, 'Saw', '', '', 2, 1, '', NULL, 1, 7.25, '', 0);");

// Every row of the three tables, for comparing a file before and after.
QString dump(const QString &file)
{
    // quote() makes NULL, empty text and real values print differently, so a write that turns ''
    // into NULL or 20 into 20.0 shows up in a before/after comparison.
    return sqlite(file, QStringLiteral("SELECT * FROM category; SELECT * FROM location; "
                                       "SELECT quote(id), quote(name), quote(manufacturer), "
                                       "quote(model), categoryid, locationid, quote(serialnumber), "
                                       "quote(dateacquired), quantity, quote(itemvalue), "
                                       "quote(imagelocation), quote(deleted) FROM item;"));
}

// What the maps hold, by id, for comparing them before and after.
QString mapText(const InventoryStore &store)
{
    // One line per record, such as "c1 Books" or "l2 Shed"; an item's missing category or location
    // prints as -1.
    QStringList lines;
    for (const Category *category : store.categories)
        lines << QStringLiteral("c%1 %2").arg(category->id()).arg(category->name());
    for (const Location *location : store.locations)
        lines << QStringLiteral("l%1 %2").arg(location->id()).arg(location->name());
    for (const Item *item : store.items) {
        lines << QStringLiteral("i%1 %2 %3 %4 %5")
                     .arg(item->id())
                     .arg(item->name())
                     .arg(item->category() ? item->category()->id() : -1)
                     .arg(item->location() ? item->location()->id() : -1)
                     .arg(item->isDeleted());
    }
    // Sorting makes the text independent of the order in which the three maps are walked.
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Saving, deleting and moving records, written to a real file and read back
// with the sqlite3 tool.
class StoreWriteTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newCategoryGetsNextId();
    void updateChangesOnlyThatRow();
    void itemColumnsAreWrittenAsTheFormatSays();
    void recordsStayValidAcrossSaves();
    void deletedRowKeepsItsColumnsAndId();
    void deletingCategoryWithItems();
    void moveWritesTargetIntoExactlyThoseRows();
    void locationOperations();
    void itemWithoutLinksIsNeverInserted();
    void brokenLinksKeepTheStoredIds();
    void writeAfterSystemDatabaseReopensFile();
    void refusedWriteChangesNothing_data();
    void refusedWriteChangesNothing();
    void batchIsAllOrNothing_data();
    void batchIsAllOrNothing();
    void wholeDeleteCommand();
    void wholeDeleteCommandIsAllOrNothing_data();
    void wholeDeleteCommandIsAllOrNothing();
    void releasingKeepsNamedRecords();

private:
    // Every call uses the same file name inside m_dir, so one test builds at most one inventory
    // file.
    QString makeFile(const QString &extraSql = QString())
    {
        return TestFiles::makeInventory(m_dir.filePath(QStringLiteral("store.vtro")),
                                        baseRows + extraSql);
    }
    // Both steps must succeed before the store's maps hold any records.
    void openInto(InventoryStore &store, const QString &file)
    {
        QVERIFY(store.openFile(file));
        QVERIFY(store.loadInventory());
    }

    // One temporary directory for the whole test object, removed with it.
    QTemporaryDir m_dir;
};

// system.db lives in the working directory, so a copy left by an earlier test would add recent
// files to writeAfterSystemDatabaseReopensFile.
void StoreWriteTest::init()
{
    QVERIFY(m_dir.isValid());
    QFile::remove(QStringLiteral("system.db"));
}

void StoreWriteTest::cleanup()
{
    // Passing false fetches the connection without opening it just to close it again.
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
}

// The deleted category with id 4 still counts, so the next id is 5: ids follow the highest stored
// id, deleted rows included.
void StoreWriteTest::newCategoryGetsNextId()
{
    const QString file = makeFile(QStringLiteral("INSERT INTO category VALUES (4, 'Old', 1);"));
    InventoryStore store(nullptr);
    openInto(store, file);
    Category kitchen;
    kitchen.setName(QStringLiteral("Kitchen"));
    QVERIFY(store.saveCategory(&kitchen));
    QCOMPARE(kitchen.id(), 5);
    QCOMPARE(store.lastInsertId(), 5);
    // The map holds its own record, not the caller's object.
    QVERIFY(store.categories.value(5) != &kitchen);
    QCOMPARE(store.categories.value(5)->name(), QStringLiteral("Kitchen"));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT * FROM category WHERE id = 5;")),
             QStringLiteral("5|Kitchen|0"));
}

// Renaming Tools must leave the Books and Toys rows untouched; the same is then checked for
// locations.
void StoreWriteTest::updateChangesOnlyThatRow()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    Category *tools = store.categories.value(2);
    tools->setName(QStringLiteral("Workshop"));
    QVERIFY(store.saveCategory(tools));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT * FROM category;")),
             QStringLiteral("1|Books|0\n2|Workshop|0\n3|Toys|0"));
    QCOMPARE(store.categories.value(2)->name(), QStringLiteral("Workshop"));

    Location *shed = store.locations.value(2);
    shed->setName(QStringLiteral("Garage"));
    QVERIFY(store.saveLocation(shed));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT * FROM location;")),
             QStringLiteral("1|Attic|0\n2|Garage|0"));
}

// An item with only links, quantity and value set: its unset text columns must be written as ''
// and the unset date as NULL.
void StoreWriteTest::itemColumnsAreWrittenAsTheFormatSays()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    Item item;
    item.setCategory(store.categories.value(3));
    item.setLocation(store.locations.value(2));
    item.setQuantity(3);
    item.setItemValue(19.99);
    QVERIFY(store.saveItem(&item));
    QCOMPARE(item.id(), 5);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT quote(name), quote(manufacturer), quote(model), "
                                         "categoryid, locationid, quote(serialnumber), "
                                         "quote(dateacquired), quantity, itemvalue, "
                                         "quote(imagelocation), deleted FROM item WHERE id = 5;")),
             QStringLiteral("''|''|''|3|2|''|NULL|3|19.99|''|0"));
    QVERIFY(!store.items.value(5)->dateAcquired().isValid());

    // Quotes and SQL text in the name must arrive in the row verbatim; the later read of the same
    // table shows it still exists.
    item.setName(QStringLiteral("O'Brien \"quoted\"; DROP TABLE item;"));
    // The date is stored as yyyy-MM-dd text, 2007-03-05 here, and reads back as the same QDate.
    item.setDateAcquired(QDate(2007, 3, 5));
    QVERIFY(store.saveItem(&item));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT name, dateacquired FROM item WHERE id = 5;")),
             QStringLiteral("O'Brien \"quoted\"; DROP TABLE item;|2007-03-05"));
    QCOMPARE(store.items.value(5)->dateAcquired(), QDate(2007, 3, 5));
}

// Saving a copy replaces the map's record with a new one, while the old pointer keeps its old name
// and category.
void StoreWriteTest::recordsStayValidAcrossSaves()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    Item *before = store.items.value(1);
    Category *beforeCategory = before->category();
    Item changed = *before;
    changed.setName(QStringLiteral("World Atlas"));
    QVERIFY(store.saveItem(&changed));
    QCOMPARE(before->name(), QStringLiteral("Atlas"));
    QCOMPARE(before->category(), beforeCategory);
    QCOMPARE(beforeCategory->name(), QStringLiteral("Books"));
    QVERIFY(store.items.value(1) != before);
    QCOMPARE(store.items.value(1)->name(), QStringLiteral("World Atlas"));
    // The new record links to the category currently in the map, not to the old one.
    QCOMPARE(store.items.value(1)->category(), store.categories.value(1));
}

// Deleting only flips the last column: chop(1) drops the trailing 0 of the saved row and a 1 takes
// its place.
void StoreWriteTest::deletedRowKeepsItsColumnsAndId()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    const QString row = QStringLiteral("SELECT * FROM item WHERE id = 4;");
    const QString before = sqlite(file, row);
    Item *saw = store.items.value(4);
    QVERIFY(store.deleteItem(saw));
    QVERIFY(saw->isDeleted());
    QVERIFY(!store.items.contains(4));
    QString expected = before;
    expected.chop(1);
    QCOMPARE(sqlite(file, row), expected + QLatin1Char('1'));

    Item next;
    next.setCategory(store.categories.value(1));
    next.setLocation(store.locations.value(1));
    // Item 4 is only flagged, so its id is not reused and the next insert still gets 5.
    QVERIFY(store.saveItem(&next));
    QCOMPARE(next.id(), 5);
}

// Books holds items 1 and 3, so those two are flagged along with category 1, leaving items 2 and 4
// in the map.
void StoreWriteTest::deletingCategoryWithItems()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    Category *books = store.categories.value(1);
    QVERIFY(store.categoryHasItems(books));
    QVERIFY(!store.categoryHasItems(store.categories.value(3)));
    QVERIFY(store.deleteCategoryItems(books));
    QVERIFY(!store.categoryHasItems(books));
    QVERIFY(store.deleteCategory(books));
    QVERIFY(!store.categories.contains(1));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT 'c', id FROM category WHERE deleted = 1 UNION "
                                         "ALL SELECT 'i', id FROM item WHERE deleted = 1;")),
             QStringLiteral("c|1\ni|1\ni|3"));
    QCOMPARE(store.items.keys().size(), 2);

    // A category without items: exactly one row written.
    QString before = dump(file);
    QVERIFY(store.deleteCategory(store.categories.value(3)));
    QCOMPARE(dump(file), before.replace(QStringLiteral("3|Toys|0"), QStringLiteral("3|Toys|1")));
}

void StoreWriteTest::moveWritesTargetIntoExactlyThoseRows()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    // The target may be a record of an earlier load: only its id counts.
    Category *toys = store.categories.value(3);
    // Reloading replaces the map records, making toys a record from the earlier load.
    QVERIFY(store.loadInventory());
    const QString others = QStringLiteral("SELECT * FROM item WHERE id IN (2, 4);");
    const QString before = sqlite(file, others);
    QVERIFY(store.moveCategoryItems(store.categories.value(1), toys));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT id, categoryid FROM item;")),
             QStringLiteral("1|3\n2|2\n3|3\n4|2"));
    // Rows outside the move must match byte for byte, not only in categoryid.
    QCOMPARE(sqlite(file, others), before);
    QCOMPARE(store.items.value(1)->category(), store.categories.value(3));
}

// Shed holds items 2 and 3; after moving them to Attic all four items sit in location 1.
void StoreWriteTest::locationOperations()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    QVERIFY(store.locationHasItems(store.locations.value(2)));
    QVERIFY(store.moveLocationItems(store.locations.value(2), store.locations.value(1)));
    QVERIFY(!store.locationHasItems(store.locations.value(2)));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT id, locationid FROM item;")),
             QStringLiteral("1|1\n2|1\n3|1\n4|1"));
    QVERIFY(store.deleteLocation(store.locations.value(2)));
    // Deleting Attic's items flags all four rows and empties the item map, while Attic itself
    // stays undeleted: "0,1" lists Attic then Shed.
    QVERIFY(store.deleteLocationItems(store.locations.value(1)));
    QVERIFY(store.items.isEmpty());
    QCOMPARE(sqlite(file, QStringLiteral("SELECT count(*) FROM item WHERE deleted = 1; SELECT "
                                         "group_concat(deleted) FROM location;")),
             QStringLiteral("4\n0,1"));

    // The flagged Shed row still holds id 2, so the new location gets 3.
    Location cellar;
    cellar.setName(QStringLiteral("Cellar"));
    QVERIFY(store.saveLocation(&cellar));
    QCOMPARE(cellar.id(), 3);
    QCOMPARE(store.locations.value(3)->name(), QStringLiteral("Cellar"));
}

// An item with no category is refused: its id stays 0 and an error text is set.
void StoreWriteTest::itemWithoutLinksIsNeverInserted()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    Item item;
    item.setLocation(store.locations.value(1));
    QVERIFY(!store.saveItem(&item));
    QCOMPARE(item.id(), 0);
    QVERIFY(!store.lastErrorText().isEmpty());

    // A category that was never saved has id 0, which is refused as well; no row is added and the
    // map keeps 4 items.
    Category unsaved;
    item.setCategory(&unsaved);
    QVERIFY(!store.saveItem(&item));
    QCOMPARE(item.id(), 0);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT count(*) FROM item;")), QStringLiteral("4"));
    QCOMPARE(store.items.size(), 4);
}

// Item 5 points at category 8 and location 9, which do not exist, so it loads with no category.
void StoreWriteTest::brokenLinksKeepTheStoredIds()
{
    const QString file = makeFile(QStringLiteral("INSERT INTO item (id, name, categoryid, "
                                                 "locationid, deleted) VALUES (5, 'Lost', 8, 9, "
                                                 "0);"));
    InventoryStore store(nullptr);
    openInto(store, file);
    Item *lost = store.items.value(5);
    QCOMPARE(lost->category(), nullptr);
    lost->setName(QStringLiteral("Found"));
    // Saving must keep the stored ids 8 and 9 rather than write the missing links over them.
    QVERIFY(store.saveItem(lost));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT name, categoryid, locationid FROM item WHERE id "
                                         "= 5;")),
             QStringLiteral("Found|8|9"));

    lost = store.items.value(5);
    // Re-fetched because saveItem replaced the map's record; a delete writes the record's links
    // too, giving 8|2|1.
    lost->setLocation(store.locations.value(2));
    QVERIFY(store.deleteItem(lost));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT categoryid, locationid, deleted FROM item WHERE "
                                         "id = 5;")),
             QStringLiteral("8|2|1"));
}

// With a SystemDatabase attached, writes must still land in the inventory file, and system.db must
// hold only the recent file and its own two tables.
void StoreWriteTest::writeAfterSystemDatabaseReopensFile()
{
    const QString file = makeFile();
    SystemDatabase systemDatabase;
    InventoryStore store(&systemDatabase);
    openInto(store, file);
    systemDatabase.setLastFile(store.fileName);

    Category garden;
    garden.setName(QStringLiteral("Garden"));
    QVERIFY(store.saveCategory(&garden));
    QCOMPARE(garden.id(), 4);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT name FROM category WHERE id = 4;")),
             QStringLiteral("Garden"));
    QCOMPARE(store.categories.size(), 4);
    QCOMPARE(store.items.size(), 4);
    QCOMPARE(sqlite(QStringLiteral("system.db"),
                    QStringLiteral("SELECT filename FROM recentfiles; SELECT name FROM "
                                   "sqlite_master;")),
             file + QStringLiteral("\nrecentfiles\nfiledata"));

    // The same for a delete and a batch.
    QCOMPARE(systemDatabase.lastFile(), file);
    // Deleting item 2, then moving Books' items 1 and 3 into Garden (id 4), must keep the same
    // last file.
    QVERIFY(store.deleteItem(store.items.value(2)));
    QCOMPARE(systemDatabase.lastFile(), file);
    QVERIFY(store.moveCategoryItems(store.categories.value(1), store.categories.value(4)));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT id, categoryid, deleted FROM item;")),
             QStringLiteral("1|4|0\n2|2|1\n3|4|0\n4|2|0"));
}

// Each row pairs the trigger point that blocks a write with the operation that should hit it.
void StoreWriteTest::refusedWriteChangesNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("operation");
    QTest::newRow("new category") << "BEFORE INSERT ON category"
                                  << "newCategory";
    QTest::newRow("category update") << "BEFORE UPDATE ON category"
                                     << "renameCategory";
    QTest::newRow("new item") << "BEFORE INSERT ON item"
                              << "newItem";
    // Deletes are blocked by BEFORE UPDATE triggers, because a delete only sets the deleted flag.
    QTest::newRow("item delete") << "BEFORE UPDATE ON item"
                                 << "deleteItem";
    QTest::newRow("category delete") << "BEFORE UPDATE ON category"
                                     << "deleteCategory";
    QTest::newRow("location delete") << "BEFORE UPDATE ON location"
                                     << "deleteLocation";
}

// The trigger's RAISE message must reach lastErrorText, and neither the file nor the maps may
// change.
void StoreWriteTest::refusedWriteChangesNothing()
{
    QFETCH(QString, trigger);
    QFETCH(QString, operation);
    const QString file = makeFile(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT "
                                                 "RAISE(ABORT, 'refused by the file'); END;")
                                      .arg(trigger));
    InventoryStore store(nullptr);
    openInto(store, file);
    const QString fileBefore = dump(file);
    const QString mapsBefore = mapText(store);

    Category category;
    Item item;
    bool ok = true;
    if (operation == QLatin1String("newCategory")) {
        category.setName(QStringLiteral("Garden"));
        ok = store.saveCategory(&category);
        QCOMPARE(category.id(), 0);
    } else if (operation == QLatin1String("renameCategory")) {
        // Copying Books keeps its id 1, so saving is an update rather than an insert.
        category = *store.categories.value(1);
        category.setName(QStringLiteral("Reading"));
        ok = store.saveCategory(&category);
    } else if (operation == QLatin1String("newItem")) {
        item.setCategory(store.categories.value(1));
        item.setLocation(store.locations.value(1));
        ok = store.saveItem(&item);
        QCOMPARE(item.id(), 0);
    } else if (operation == QLatin1String("deleteItem")) {
        Item *atlas = store.items.value(1);
        ok = store.deleteItem(atlas);
        // The record the caller holds must not be flagged when the row was refused.
        QVERIFY(!atlas->isDeleted());
    } else if (operation == QLatin1String("deleteCategory")) {
        Category *books = store.categories.value(1);
        ok = store.deleteCategory(books);
        QVERIFY(!books->isDeleted());
    } else {
        Location *attic = store.locations.value(1);
        ok = store.deleteLocation(attic);
        QVERIFY(!attic->isDeleted());
    }
    QVERIFY(!ok);
    QVERIFY2(store.lastErrorText().contains(QStringLiteral("refused by the file")),
             qPrintable(store.lastErrorText()));
    QCOMPARE(dump(file), fileBefore);
    QCOMPARE(mapText(store), mapsBefore);
}

// Each operation updates many rows in Toys or Shed, which sets off the counting trigger.
void StoreWriteTest::batchIsAllOrNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("move category items") << "moveCategory";
    QTest::newRow("move location items") << "moveLocation";
    QTest::newRow("delete category items") << "deleteCategory";
    QTest::newRow("delete location items") << "deleteLocation";
    QTest::newRow("whole category delete") << "wholeCategory";
    QTest::newRow("whole location move") << "wholeLocation";
}

void StoreWriteTest::batchIsAllOrNothing()
{
    // The CTE adds bricks with ids 5 to 604 in category 3 and location 2. The trigger raises the
    // counter before checking it, so update 500 sees n = 500 and aborts.
    QFETCH(QString, operation);
    // 600 items in Toys at Shed; the file refuses the 500th update.
    const QString file = makeFile(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < 604) "
        "INSERT INTO item SELECT i, 'Brick ' || i, '', '', 3, 2, '', NULL, 1, 0.5, '', 0 FROM n;"
        "CREATE TABLE updates (n INTEGER); INSERT INTO updates VALUES (0);"
        "CREATE TRIGGER refuse BEFORE UPDATE ON item BEGIN UPDATE updates SET n = n + 1; "
        "SELECT RAISE(ABORT, 'disk quota reached') WHERE (SELECT n FROM updates) >= 500; END;"));
    InventoryStore store(nullptr);
    openInto(store, file);
    const QString fileBefore = dump(file);
    const QString mapsBefore = mapText(store);
    // A copy of the map keeps the record pointers from before the failed batch.
    const QMap<int, Item *> snapshot = store.items;

    bool ok = true;
    if (operation == QLatin1String("moveCategory"))
        ok = store.moveCategoryItems(store.categories.value(3), store.categories.value(1));
    else if (operation == QLatin1String("moveLocation"))
        ok = store.moveLocationItems(store.locations.value(2), store.locations.value(1));
    else if (operation == QLatin1String("deleteCategory"))
        ok = store.deleteCategoryItems(store.categories.value(3));
    else if (operation == QLatin1String("deleteLocation"))
        ok = store.deleteLocationItems(store.locations.value(2));
    else if (operation == QLatin1String("wholeCategory"))
        ok = store.deleteCategoryWithItems(store.categories.value(3), nullptr);
    else
        ok = store.deleteLocationWithItems(store.locations.value(2), store.locations.value(1));

    QVERIFY(!ok);
    QVERIFY(store.lastErrorText().contains(QStringLiteral("disk quota reached")));
    QCOMPARE(dump(file), fileBefore);
    // The counter is back to 0, so its 499 increments were undone along with every item update.
    QCOMPARE(sqlite(file, QStringLiteral("SELECT n FROM updates;")), QStringLiteral("0"));
    QCOMPARE(mapText(store), mapsBefore);
    // The records the caller may still hold say what the rows say.
    for (const Item *item : snapshot) {
        QVERIFY(!item->isDeleted());
        if (item->id() > 4) {
            QCOMPARE(item->category()->id(), 3);
            QCOMPARE(item->location()->id(), 2);
        }
    }
}

// Deleting Books with Toys as target moves items 1 and 3 to Toys and flags only category 1.
void StoreWriteTest::wholeDeleteCommand()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    QVERIFY(store.deleteCategoryWithItems(store.categories.value(1), store.categories.value(3)));
    QCOMPARE(sqlite(file, QStringLiteral("SELECT id, categoryid, deleted FROM item; SELECT * "
                                         "FROM category;")),
             QStringLiteral("1|3|0\n2|2|0\n3|3|0\n4|2|0\n1|Books|1\n2|Tools|0\n3|Toys|0"));
    QCOMPARE(store.categories.keys().size(), 2);
    QCOMPARE(store.items.value(1)->category(), store.categories.value(3));

    Location *shed = store.locations.value(2);
    // With no target, Shed's items 2 and 3 are flagged along with Shed; item 3 is in Toys by now
    // but still in Shed.
    QVERIFY(store.deleteLocationWithItems(shed, nullptr));
    QVERIFY(shed->isDeleted());
    QCOMPARE(sqlite(file, QStringLiteral("SELECT id, deleted FROM item; SELECT * FROM "
                                         "location;")),
             QStringLiteral("1|0\n2|1\n3|1\n4|0\n1|Attic|0\n2|Shed|1"));
    QCOMPARE(store.items.keys().size(), 2);
    QVERIFY(!store.locations.contains(2));
}

void StoreWriteTest::wholeDeleteCommandIsAllOrNothing_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("move items") << true;
    QTest::newRow("delete items") << false;
}

// The trigger allows item updates but refuses the category row, so the item writes done first must
// be undone too.
void StoreWriteTest::wholeDeleteCommandIsAllOrNothing()
{
    QFETCH(bool, move);
    // Every item is written, then the category's own row is refused.
    const QString file = makeFile(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON "
                                                 "category BEGIN SELECT RAISE(ABORT, 'category "
                                                 "kept'); END;"));
    InventoryStore store(nullptr);
    openInto(store, file);
    const QString fileBefore = dump(file);
    const QString mapsBefore = mapText(store);
    Category *books = store.categories.value(1);
    Item *atlas = store.items.value(1);
    QVERIFY(!store.deleteCategoryWithItems(books, move ? store.categories.value(2) : nullptr));
    QVERIFY(store.lastErrorText().contains(QStringLiteral("category kept")));
    QCOMPARE(dump(file), fileBefore);
    QCOMPARE(mapText(store), mapsBefore);
    QVERIFY(!books->isDeleted());
    QVERIFY(!atlas->isDeleted());
    // Atlas must still link to the very Books record the caller holds.
    QCOMPARE(atlas->category(), books);
}

void StoreWriteTest::releasingKeepsNamedRecords()
{
    const QString file = makeFile();
    InventoryStore store(nullptr);
    openInto(store, file);
    Item *current = store.items.value(2);
    Category *currentCategory = store.categories.value(1);
    Location *currentLocation = store.locations.value(2);
    // Adopting a record the store already holds returns that same pointer.
    auto *adopted = store.adopt(new Category);
    QCOMPARE(store.adopt(adopted), adopted);
    // Two reloads leave the records from the first and second loads no longer in the maps.
    QVERIFY(store.loadInventory());
    QVERIFY(store.loadInventory());

    // Records named here, and the category and location they link to, must stay readable after the
    // release.
    store.releaseDroppedRecords(current, currentCategory, currentLocation);
    QCOMPARE(current->name(), QStringLiteral("Hammer"));
    QCOMPARE(current->category()->name(), QStringLiteral("Tools"));
    QCOMPARE(current->location()->name(), QStringLiteral("Shed"));
    QCOMPARE(currentCategory->name(), QStringLiteral("Books"));
    QCOMPARE(currentLocation->name(), QStringLiteral("Shed"));
    // Eight newlines means nine lines: three categories, two locations and four items.
    QCOMPARE(mapText(store).count(QLatin1Char('\n')), 8);
    QCOMPARE(store.items.value(1)->category(), store.categories.value(1));

    // The maps' records stay usable for the next operation.
    QVERIFY(store.saveItem(store.items.value(3)));
    // Releasing with no records named must leave the maps' current records usable.
    store.releaseDroppedRecords();
    QCOMPARE(store.items.value(3)->name(), QStringLiteral("Novel"));
}

QTEST_MAIN(StoreWriteTest)
#include "tst_storewrite.moc"
