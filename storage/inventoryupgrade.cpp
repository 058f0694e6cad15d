#include "storage/inventorystore.h"

#include "storage/sharedconnection.h"
#include "storage/upgradeprogress.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Old files leave text cells NULL where the current format keeps empty text
// (and item.name is NOT NULL, so a NULL there would lose the item).
QString textOf(const QVariant &value)
{
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

int countRows(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql) && query.next() ? query.value(0).toInt() : 0;
}

} // namespace

bool InventoryStore::upgradeFile(const QString &version)
{
    if (!isConnected())
        return false;
    if (version == QLatin1String("1.2"))
        return upgradeFrom12();
    if (version == QLatin1String("2.0")) {
        QSqlQuery query(SharedConnection::database());
        query.exec(QStringLiteral("UPDATE filedata set version = '2.1';"));
        return true;
    }
    return false;
}

bool InventoryStore::upgradeFrom12()
{
    if (!validateSchema(QStringLiteral("1.2")))
        return false;
    // One step per old category and two per old item (locations, then items).
    const QSqlDatabase db = SharedConnection::database();
    UpgradeProgress progress(countRows(db, QStringLiteral("SELECT count(*) FROM categories")) +
                             2 * countRows(db, QStringLiteral("SELECT count(*) FROM items")));
    // All or nothing: a conversion broken off half-way must leave the 1.2
    // file as it was, never half converted.
    if (!runInTransaction([this, &progress]() { return convertFrom12(progress); }))
        return false;
    loadInventory();
    return true;
}

bool InventoryStore::convertFrom12(UpgradeProgress &progress)
{
    const QSqlDatabase db = SharedConnection::database();
    QStringList statements = {
        QStringLiteral("CREATE TABLE categorylinks (categoriesid INTEGER, categoryid INTEGER);"),
        QStringLiteral("CREATE TABLE locationlinks (itemsid INTEGER, locationid INTEGER);")};
    statements << tableStatements();
    statements << QStringLiteral("INSERT INTO filedata( firstname, lastname, address, version ) "
                                 "VALUES ( '', '', '', '2.0' );");
    for (const QString &statement : std::as_const(statements)) {
        QSqlQuery query(db);
        query.prepare(statement);
        if (!passOver(query))
            return false;
    }

    // The work tables are written as ever; the lookups use the same links
    // kept in memory (the last link of an old id wins, as in the tables), so
    // that the store is reloaded once at the end instead of after each row.
    QHash<int, Category *> categoryByOldId;
    {
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        rows.prepare(QStringLiteral("SELECT * FROM categories"));
        if (!passOver(rows))
            return false;
        const QSqlRecord record = rows.record();
        const int oldIdColumn = record.indexOf(QStringLiteral("categoryid"));
        const int nameColumn = record.indexOf(QStringLiteral("categoryname"));
        QSqlQuery link(db);
        link.prepare(QStringLiteral("INSERT INTO categorylinks (categoriesid, categoryid) VALUES "
                                    "(:categoriesid, :categoryid);"));
        while (rows.isActive() && rows.next()) {
            progress.step();
            Category *category = insertCategory(textOf(rows.value(nameColumn)));
            if (!category)
                return false;
            const int oldId = rows.value(oldIdColumn).toInt();
            link.bindValue(QStringLiteral(":categoriesid"), oldId);
            link.bindValue(QStringLiteral(":categoryid"), category->id());
            if (!passOver(link))
                return false;
            categoryByOldId.insert(oldId, category->id() > 0 ? category : nullptr);
        }
    }

    QHash<int, Location *> locationByItemId;
    {
        QHash<QString, Location *> locationByName;
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        rows.prepare(QStringLiteral("SELECT * FROM items;"));
        if (!passOver(rows))
            return false;
        const QSqlRecord record = rows.record();
        const int itemIdColumn = record.indexOf(QStringLiteral("itemid"));
        const int locationColumn = record.indexOf(QStringLiteral("location"));
        QSqlQuery link(db);
        link.prepare(QStringLiteral("INSERT INTO locationlinks (itemsid, locationid) VALUES "
                                    "(:itemsid, :locationid);"));
        while (rows.isActive() && rows.next()) {
            progress.step();
            const QString name = rows.value(locationColumn).toString();
            if (name.isEmpty())
                continue;
            Location *location = locationByName.value(name);
            if (!location) {
                location = insertLocation(name);
                if (!location)
                    return false;
                locationByName.insert(name, location);
            }
            const int itemId = rows.value(itemIdColumn).toInt();
            link.bindValue(QStringLiteral(":itemsid"), itemId);
            link.bindValue(QStringLiteral(":locationid"), location->id());
            if (!passOver(link))
                return false;
            locationByItemId.insert(itemId, location->id() > 0 ? location : nullptr);
        }
    }

    {
        Category *unknownCategory = nullptr;
        Location *unknownLocation = nullptr;
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        rows.prepare(QStringLiteral("SELECT * FROM items;"));
        if (!passOver(rows))
            return false;
        const QSqlRecord record = rows.record();
        const int itemIdColumn = record.indexOf(QStringLiteral("itemid"));
        const int categoryIdColumn = record.indexOf(QStringLiteral("categoryid"));
        const int nameColumn = record.indexOf(QStringLiteral("itemname"));
        const int manufacturerColumn = record.indexOf(QStringLiteral("manufacturer"));
        const int modelColumn = record.indexOf(QStringLiteral("model"));
        const int serialColumn = record.indexOf(QStringLiteral("isbn"));
        const int dateColumn = record.indexOf(QStringLiteral("dateacquired"));
        const int quantityColumn = record.indexOf(QStringLiteral("quantity"));
        const int valueColumn = record.indexOf(QStringLiteral("value"));
        const QDate epoch(1970, 1, 1);
        while (rows.isActive() && rows.next()) {
            progress.step();
            m_ownedItems.push_back(std::make_unique<Item>());
            Item *item = m_ownedItems.back().get();
            item->setCategory(categoryByOldId.value(rows.value(categoryIdColumn).toInt()));
            item->setLocation(locationByItemId.value(rows.value(itemIdColumn).toInt()));
            // Items without a link are kept under "Unknown", made only when needed.
            if (!item->category()) {
                if (!unknownCategory)
                    unknownCategory = insertCategory(QStringLiteral("Unknown"));
                if (!unknownCategory)
                    return false;
                item->setCategory(unknownCategory);
            }
            if (!item->location()) {
                if (!unknownLocation)
                    unknownLocation = insertLocation(QStringLiteral("Unknown"));
                if (!unknownLocation)
                    return false;
                item->setLocation(unknownLocation);
            }
            item->setName(textOf(rows.value(nameColumn)));
            item->setManufacturer(textOf(rows.value(manufacturerColumn)));
            item->setModel(textOf(rows.value(modelColumn)));
            item->setSerialNumber(textOf(rows.value(serialColumn)));
            // Integer division truncates toward zero: -1 second is still 1970-01-01.
            const QDate acquired = epoch.addDays(rows.value(dateColumn).toLongLong() / 86400);
            qDebug().noquote() << acquired.toString(Qt::TextDate);
            item->setDateAcquired(acquired);
            item->setQuantity(rows.value(quantityColumn).toInt());
            item->setItemValue(rows.value(valueColumn).toDouble());
            item->setImageLocation(QStringLiteral(""));
            if (!writeItem(item) && transactionLost())
                return false;
        }
    }

    const QStringList drops = {
        QStringLiteral("DROP TABLE categorylinks;"), QStringLiteral("DROP TABLE locationlinks;"),
        QStringLiteral("DROP TABLE reg;"), QStringLiteral("DROP TABLE items;"),
        QStringLiteral("DROP TABLE categories;")};
    for (const QString &statement : drops) {
        QSqlQuery query(db);
        query.prepare(statement);
        if (!passOver(query))
            return false;
    }
    return true;
}

Category *InventoryStore::insertCategory(const QString &name)
{
    m_ownedCategories.push_back(std::make_unique<Category>());
    Category *category = m_ownedCategories.back().get();
    category->setName(name);
    if (!writeCategory(category) && transactionLost())
        return nullptr;
    return category;
}

Location *InventoryStore::insertLocation(const QString &name)
{
    m_ownedLocations.push_back(std::make_unique<Location>());
    Location *location = m_ownedLocations.back().get();
    location->setName(name);
    if (!writeLocation(location) && transactionLost())
        return nullptr;
    return location;
}

bool InventoryStore::passOver(QSqlQuery &query)
{
    return execute(query) || !transactionLost();
}

bool InventoryStore::transactionLost() const
{
    // SQLite rolls the whole transaction back by itself on these (busy,
    // out of memory, interrupted, I/O error, corrupt, disk full); going on
    // would write the rest of the conversion outside of any transaction.
    static const QList<int> fatal = {5, 7, 9, 10, 11, 13};
    return fatal.contains(m_lastErrorCode.toInt() & 0xff);
}
