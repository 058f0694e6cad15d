/*
 * Saves one section or item row at a time on the shared connection. A record with id 0 is inserted
 * and then given the row id SQLite assigned; any other id updates that row in place. writeSection
 * and writeItem prepare and bind the statement, and run executes it through the StatementRunner,
 * which keeps the error text when a statement fails. The record's id is set only after a
 * successful run, so a failed insert leaves it at 0 and it will be tried again as an insert.
 */
#include "storage/recordwriter.h"

#include "model/category.h"
#include "model/item.h"
#include "model/location.h"
#include "storage/sharedconnection.h"
#include "storage/statementrunner.h"

#include <QSqlQuery>

RecordWriter::RecordWriter(StatementRunner *statements) : m_statements(statements) {}

bool RecordWriter::writeSection(Section *section)
{
    // Both section tables have the same columns; only the table differs.
    const bool isCategory = section->kind() == SectionKind::Category;
    QSqlQuery query(SharedConnection::database());
    // A nonzero id means the row exists already; the :name and :deleted bindings below serve both
    // branches.
    if (section->id() != 0) {
        query.prepare(
            isCategory
                ? QStringLiteral(
                      "UPDATE category SET name = :name, deleted = :deleted WHERE id = :id;")
                : QStringLiteral(
                      "UPDATE location SET name = :name, deleted = :deleted WHERE id = :id;"));
        query.bindValue(QStringLiteral(":id"), section->id());
    } else {
        query.prepare(isCategory ? QStringLiteral("INSERT INTO category(id, name, deleted) VALUES "
                                                  "(NULL, :name, :deleted);")
                                 : QStringLiteral("INSERT INTO location(id, name, deleted) VALUES "
                                                  "(NULL, :name, :deleted);"));
    }
    query.bindValue(QStringLiteral(":name"), section->name());
    query.bindValue(QStringLiteral(":deleted"), section->isDeleted() ? 1 : 0);
    int rowId = 0;
    if (!run(query, section->id(), &rowId))
        return false;
    // For an update rowId equals the old id, so this changes only a new record.
    section->setId(rowId);
    return true;
}

bool RecordWriter::writeItem(Item *item)
{
    // A reference to a record that was never stored would be a link to nothing.
    const bool hasCategory = item->category() && item->category()->id() > 0;
    const bool hasLocation = item->location() && item->location()->id() > 0;
    // Zero stands for a missing link until the branches below either fill it in or refuse the
    // item.
    int categoryId = hasCategory ? item->category()->id() : 0;
    int locationId = hasLocation ? item->location()->id() : 0;
    QSqlQuery query(SharedConnection::database());
    if (item->id() == 0) {
        // A new item has no stored row to borrow links from, so it is refused with a message in
        // the runner and nothing is written.
        if (!hasCategory || !hasLocation) {
            m_statements->setError(QStringLiteral("An item needs a category and a location."));
            return false;
        }
        query.prepare(QStringLiteral(
            "INSERT INTO item(id, name, manufacturer, model, categoryid, locationid, serialnumber, "
            "dateacquired, quantity, itemvalue, imagelocation, deleted) VALUES (NULL, :name, "
            ":manufacturer, :model, :categoryid, :locationid, :serialnumber, :dateacquired, "
            ":quantity, :itemvalue, :imagelocation, :deleted);"));
    } else {
        if (!hasCategory || !hasLocation) {
            // A broken link from the file: keep what the row holds rather than
            // writing a link to nothing.
            QSqlQuery stored(SharedConnection::database());
            stored.prepare(
                QStringLiteral("SELECT categoryid, locationid FROM item WHERE id = :id"));
            stored.bindValue(QStringLiteral(":id"), item->id());
            // A failed read gives up before the update, so the row keeps its old links.
            if (!m_statements->execute(stored))
                return false;
            // When no row has this id, the missing link stays 0, and the update below then matches
            // no row.
            if (stored.next()) {
                if (!hasCategory)
                    categoryId = stored.value(0).toInt();
                if (!hasLocation)
                    locationId = stored.value(1).toInt();
            }
        }
        query.prepare(QStringLiteral(
            "UPDATE item SET name = :name, manufacturer = :manufacturer, model = :model, "
            "categoryid = :categoryid, locationid = :locationid, serialnumber = :serialnumber, "
            "dateacquired = :dateacquired, quantity = :quantity, itemvalue = :itemvalue, "
            "imagelocation = :imagelocation, deleted = :deleted WHERE id = :id;"));
        query.bindValue(QStringLiteral(":id"), item->id());
    }
    query.bindValue(QStringLiteral(":name"), item->name());
    query.bindValue(QStringLiteral(":manufacturer"), item->manufacturer());
    query.bindValue(QStringLiteral(":model"), item->model());
    query.bindValue(QStringLiteral(":categoryid"), categoryId);
    query.bindValue(QStringLiteral(":locationid"), locationId);
    query.bindValue(QStringLiteral(":serialnumber"), item->serialNumber());
    query.bindValue(QStringLiteral(":dateacquired"), item->dateAcquired());
    query.bindValue(QStringLiteral(":quantity"), item->quantity());
    query.bindValue(QStringLiteral(":itemvalue"), item->itemValue());
    query.bindValue(QStringLiteral(":imagelocation"), item->imageLocation());
    query.bindValue(QStringLiteral(":deleted"), item->isDeleted() ? 1 : 0);
    int rowId = 0;
    if (!run(query, item->id(), &rowId))
        return false;
    item->setId(rowId);
    return true;
}

// Example: an update of row 7 returns true with rowId 7 and runs no further query. An insert
// returns true only when last_insert_rowid reads back a positive id, so rowId 0 means failure.
bool RecordWriter::run(QSqlQuery &query, int id, int *rowId)
{
    if (!m_statements->execute(query))
        return false;
    *rowId = id;
    if (id != 0)
        return true;
    // Read right after a successful insert: the last insert id belongs to
    // the connection, so a failed insert must never get here.
    *rowId = StatementRunner::lastInsertId();
    return *rowId > 0;
}
