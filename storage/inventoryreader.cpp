/*
 * Builds fresh category, location and item records from the rows not marked deleted, reading the
 * sections first so that each item's category and location ids can be resolved to the records just
 * made. All three tables are read through one forward-only query that is executed again per table.
 * New records come from RecordKeeper, and the public maps are assigned only at the end, so on
 * failure they keep their earlier contents and the records made so far are put in no map.
 */
#include "storage/inventoryreader.h"

#include "storage/recordkeeper.h"
#include "storage/sharedconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Reads the rows of a section table; make hands out a new record of the kind.
template <typename Record, typename Make>
bool readSections(QSqlQuery &query, const QString &sql, const Make &make, QMap<int, Record *> &into)
{
    if (!query.exec(sql))
        return false;
    const QSqlRecord record = query.record();
    // Column positions are looked up from the result's record rather than assumed, so the table's
    // column order does not matter.
    const int id = record.indexOf(QStringLiteral("id"));
    const int name = record.indexOf(QStringLiteral("name"));
    const int deleted = record.indexOf(QStringLiteral("deleted"));
    while (query.next()) {
        Record *section = make();
        section->setId(query.value(id).toInt());
        section->setName(query.value(name).toString());
        section->setDeleted(query.value(deleted).toBool());
        // Rows come in id order, so the end is where each one goes.
        into.insert(into.cend(), section->id(), section);
    }
    return true;
}

} // namespace

InventoryReader::InventoryReader(RecordKeeper *records) : m_records(records) {}

bool InventoryReader::read()
{
    QMap<int, Category *> newCategories;
    QMap<int, Location *> newLocations;
    QMap<int, Item *> newItems;

    QSqlQuery query(SharedConnection::database());
    query.setForwardOnly(true);
    const bool sectionsRead = readSections(
                                  query, QStringLiteral("SELECT * FROM category WHERE deleted = 0"),
                                  [this]() { return m_records->newCategory(); }, newCategories) &&
                              readSections(
                                  query, QStringLiteral("SELECT * FROM location WHERE deleted = 0"),
                                  [this]() { return m_records->newLocation(); }, newLocations);
    // The query's last error covers whichever of the three exec calls failed, since readSections
    // runs on this same query object.
    if (!sectionsRead || !query.exec(QStringLiteral("SELECT * FROM item WHERE deleted = 0"))) {
        m_errorText = query.lastError().text();
        return false;
    }
    const QSqlRecord record = query.record();
    const int id = record.indexOf(QStringLiteral("id"));
    const int name = record.indexOf(QStringLiteral("name"));
    const int manufacturer = record.indexOf(QStringLiteral("manufacturer"));
    const int model = record.indexOf(QStringLiteral("model"));
    const int categoryId = record.indexOf(QStringLiteral("categoryid"));
    const int locationId = record.indexOf(QStringLiteral("locationid"));
    const int serialNumber = record.indexOf(QStringLiteral("serialnumber"));
    const int dateAcquired = record.indexOf(QStringLiteral("dateacquired"));
    const int quantity = record.indexOf(QStringLiteral("quantity"));
    const int itemValue = record.indexOf(QStringLiteral("itemvalue"));
    const int imageLocation = record.indexOf(QStringLiteral("imagelocation"));
    const int deleted = record.indexOf(QStringLiteral("deleted"));
    while (query.next()) {
        Item *item = m_records->newItem();
        item->setId(query.value(id).toInt());
        item->setName(query.value(name).toString());
        item->setManufacturer(query.value(manufacturer).toString());
        item->setModel(query.value(model).toString());
        // An id with no live section, including one whose section row is deleted, gives a null
        // pointer, so the item has no category.
        item->setCategory(newCategories.value(query.value(categoryId).toInt()));
        item->setLocation(newLocations.value(query.value(locationId).toInt()));
        item->setSerialNumber(query.value(serialNumber).toString());
        item->setDateAcquired(query.value(dateAcquired).toDate());
        item->setQuantity(query.value(quantity).toInt());
        item->setItemValue(query.value(itemValue).toDouble());
        item->setImageLocation(query.value(imageLocation).toString());
        // Given the WHERE clause, this sets deleted to false on every item read here.
        item->setDeleted(query.value(deleted).toBool());
        newItems.insert(newItems.cend(), item->id(), item);
    }
    // next() returns false both at the end and on a failed fetch, so the error is checked to tell
    // them apart.
    if (query.lastError().isValid()) {
        m_errorText = query.lastError().text();
        return false;
    }
    categories = newCategories;
    locations = newLocations;
    items = newItems;
    return true;
}
