/*
 * Converts an open inventory file of an older version to the current format using SQL alone. run
 * picks the path by version: a 2.0 file gets one UPDATE of its version cell, while a 1.2 file goes
 * through convertFrom12 inside one transaction, which creates the new tables, turns old categories
 * and distinct item location texts into section rows, copies the items onto those sections and
 * drops the old tables. The step callback is stored in m_step and fired as the 1.2 rows are
 * walked, and stepCount predicts those calls for a progress display. A refused statement is passed
 * over unless it cost the transaction; then the conversion stops and returns false.
 */
#include "storage/inventoryupgrade.h"

#include "model/logging.h"
#include "storage/inventoryfile.h"
#include "storage/sharedconnection.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Old files leave text cells NULL where the current format keeps empty text
// (and item.name is NOT NULL, so a NULL there would lose the item).
QString textOf(const QVariant &value)
{
    // A NULL cell gives a null QString, and QStringLiteral("") is empty but not null, so the bound
    // value is empty text rather than SQL NULL.
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

int countRows(const QString &sql)
{
    QSqlQuery query(SharedConnection::database());
    // Yields 0 when the query fails or returns no row, so the count never fails, it only shrinks.
    return query.exec(sql) && query.next() ? query.value(0).toInt() : 0;
}

} // namespace

// For a 1.2 file with 3 categories and 10 items this gives 3 + 2 * 10 = 23, matching one step per
// category row and one per item row in each of the two item passes.
int InventoryUpgrade::stepCount(const QString &version) const
{
    // One step per old category and two per old item (locations, then items).
    if (version == QLatin1String("1.2"))
        return countRows(QStringLiteral("SELECT count(*) FROM categories")) +
               2 * countRows(QStringLiteral("SELECT count(*) FROM items"));
    return 1;
}

bool InventoryUpgrade::run(const QString &version, const std::function<void()> &step)
{
    // Stored before the conversion starts because the loops of convertFrom12 call m_step without
    // checking it.
    m_step = step;
    if (version == QLatin1String("1.2")) {
        // All or nothing: a conversion broken off half-way must leave the 1.2
        // file as it was, never half converted.
        return m_statements.runInTransaction([this]() { return convertFrom12(); });
    }
    if (version == QLatin1String("2.0")) {
        // One statement: SQLite writes all of it or none of it.
        QSqlQuery query(SharedConnection::database());
        query.prepare(QStringLiteral("UPDATE filedata set version = '2.1';"));
        return m_statements.execute(query);
    }
    // Reached for any other version string, including the current one; nothing in the file is
    // touched.
    m_statements.setError(
        QStringLiteral("There is no conversion from file version %1.").arg(version));
    return false;
}

bool InventoryUpgrade::convertFrom12()
{
    const QSqlDatabase db = SharedConnection::database();
    // The two link tables are scratch tables dropped at the end; the new filedata row marks the
    // result as version 2.0.
    QStringList statements = {
        QStringLiteral("CREATE TABLE categorylinks (categoriesid INTEGER, categoryid INTEGER);"),
        QStringLiteral("CREATE TABLE locationlinks (itemsid INTEGER, locationid INTEGER);")};
    statements << InventoryFile::tableStatements();
    statements << QStringLiteral("INSERT INTO filedata( firstname, lastname, address, version ) "
                                 "VALUES ( '', '', '', '2.0' );");
    for (const QString &statement : std::as_const(statements)) {
        QSqlQuery query(db);
        query.prepare(statement);
        // A refused CREATE or INSERT here does not stop the conversion, as long as the transaction
        // survives.
        if (!passOver(query))
            return false;
    }

    // Both inserts are prepared once and rebound by insertSection for every new row.
    QSqlQuery insertCategory(db);
    insertCategory.prepare(
        QStringLiteral("INSERT INTO category(id, name, deleted) VALUES (NULL, :name, 0);"));
    QSqlQuery insertLocation(db);
    insertLocation.prepare(
        QStringLiteral("INSERT INTO location(id, name, deleted) VALUES (NULL, :name, 0);"));

    // The work tables are written as ever; the lookups use the same links
    // kept in memory (the last link of an old id wins, as in the tables).
    // An id of 0 stands for a row the file refused.
    QHash<int, int> categoryByOldId;
    {
        QSqlQuery rows(db);
        if (!readRows(rows, QStringLiteral("SELECT * FROM categories")))
            return false;
        const QSqlRecord record = rows.record();
        const int oldIdColumn = record.indexOf(QStringLiteral("categoryid"));
        const int nameColumn = record.indexOf(QStringLiteral("categoryname"));
        QSqlQuery link(db);
        link.prepare(QStringLiteral("INSERT INTO categorylinks (categoriesid, categoryid) VALUES "
                                    "(:categoriesid, :categoryid);"));
        // When the select was refused without losing the transaction, readRows still returns true,
        // and isActive keeps this loop from reading an inactive query.
        while (rows.isActive() && rows.next()) {
            m_step();
            // Stays 0 when the row is refused; that 0 is stored in the map and later sends the
            // category's items to Unknown.
            int categoryId = 0;
            if (!insertSection(insertCategory, textOf(rows.value(nameColumn)), &categoryId))
                return false;
            const int oldId = rows.value(oldIdColumn).toInt();
            link.bindValue(QStringLiteral(":categoriesid"), oldId);
            link.bindValue(QStringLiteral(":categoryid"), categoryId);
            if (!passOver(link))
                return false;
            categoryByOldId.insert(oldId, categoryId);
        }
    }

    // Each distinct location text of the old items becomes one location.
    QHash<int, int> locationByItemId;
    {
        QHash<QString, int> locationByName;
        QSqlQuery rows(db);
        if (!readRows(rows, QStringLiteral("SELECT * FROM items;")))
            return false;
        const QSqlRecord record = rows.record();
        const int itemIdColumn = record.indexOf(QStringLiteral("itemid"));
        const int locationColumn = record.indexOf(QStringLiteral("location"));
        QSqlQuery link(db);
        link.prepare(QStringLiteral("INSERT INTO locationlinks (itemsid, locationid) VALUES "
                                    "(:itemsid, :locationid);"));
        while (rows.isActive() && rows.next()) {
            m_step();
            // Items with empty location text get no link and therefore end up under the Unknown
            // location.
            const QString name = rows.value(locationColumn).toString();
            if (name.isEmpty())
                continue;
            // Three items located in "Garage" produce one location row and three links to its id;
            // the second and third find it here.
            auto known = locationByName.constFind(name);
            if (known == locationByName.cend()) {
                int locationId = 0;
                if (!insertSection(insertLocation, name, &locationId))
                    return false;
                known = locationByName.insert(name, locationId);
            }
            const int itemId = rows.value(itemIdColumn).toInt();
            link.bindValue(QStringLiteral(":itemsid"), itemId);
            link.bindValue(QStringLiteral(":locationid"), known.value());
            if (!passOver(link))
                return false;
            locationByItemId.insert(itemId, known.value());
        }
    }

    {
        // Items without a link are kept under "Unknown", made only when
        // needed; -1 until then.
        int unknownCategory = -1;
        int unknownLocation = -1;
        QSqlQuery rows(db);
        if (!readRows(rows, QStringLiteral("SELECT * FROM items;")))
            return false;
        const QSqlRecord record = rows.record();
        const int itemIdColumn = record.indexOf(QStringLiteral("itemid"));
        const int categoryIdColumn = record.indexOf(QStringLiteral("categoryid"));
        const int valueColumn = record.indexOf(QStringLiteral("value"));
        const int quantityColumn = record.indexOf(QStringLiteral("quantity"));
        const int dateColumn = record.indexOf(QStringLiteral("dateacquired"));
        // The text cells, by their old column, under their new name.
        const QList<QPair<QString, int>> texts = {
            {QStringLiteral(":name"), record.indexOf(QStringLiteral("itemname"))},
            {QStringLiteral(":manufacturer"), record.indexOf(QStringLiteral("manufacturer"))},
            {QStringLiteral(":model"), record.indexOf(QStringLiteral("model"))},
            {QStringLiteral(":serialnumber"), record.indexOf(QStringLiteral("isbn"))}};
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "INSERT INTO item(id, name, manufacturer, model, categoryid, locationid, serialnumber, "
            "dateacquired, quantity, itemvalue, imagelocation, deleted) VALUES (NULL, :name, "
            ":manufacturer, :model, :categoryid, :locationid, :serialnumber, :dateacquired, "
            ":quantity, :itemvalue, '', 0);"));
        const QDate epoch(1970, 1, 1);
        while (rows.isActive() && rows.next()) {
            m_step();
            // QHash::value returns 0 for a missing key, so an item without a link and one whose
            // section was refused both come out as 0.
            int categoryId = categoryByOldId.value(rows.value(categoryIdColumn).toInt());
            int locationId = locationByItemId.value(rows.value(itemIdColumn).toInt());
            if (categoryId == 0) {
                // insertSection leaves the id at 0 when the row is refused, and 0 is not below
                // zero, so a refused Unknown is not tried again and its items are skipped just
                // below.
                if (unknownCategory < 0 &&
                    !insertSection(insertCategory, QStringLiteral("Unknown"), &unknownCategory))
                    return false;
                categoryId = unknownCategory;
            }
            if (locationId == 0) {
                if (unknownLocation < 0 &&
                    !insertSection(insertLocation, QStringLiteral("Unknown"), &unknownLocation))
                    return false;
                locationId = unknownLocation;
            }
            // Integer division truncates toward zero: -1 second is still 1970-01-01.
            const QDate acquired = epoch.addDays(rows.value(dateColumn).toLongLong() / 86400);
            qCDebug(lcVantoro).noquote() << acquired.toString(Qt::TextDate);
            // An item is never written with a link to nothing.
            if (categoryId == 0 || locationId == 0)
                continue;
            // Every text cell passes through textOf, so NULL old cells become empty text and the
            // NOT NULL name keeps the item.
            for (const auto &[placeholder, column] : texts)
                insert.bindValue(placeholder, textOf(rows.value(column)));
            insert.bindValue(QStringLiteral(":categoryid"), categoryId);
            insert.bindValue(QStringLiteral(":locationid"), locationId);
            insert.bindValue(QStringLiteral(":dateacquired"), acquired);
            insert.bindValue(QStringLiteral(":quantity"), rows.value(quantityColumn).toInt());
            insert.bindValue(QStringLiteral(":itemvalue"), rows.value(valueColumn).toDouble());
            if (!passOver(insert))
                return false;
        }
    }

    // Dropped only after all rows are copied, since the passes above read the old items and
    // categories tables.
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

bool InventoryUpgrade::insertSection(QSqlQuery &insert, const QString &name, int *id)
{
    insert.bindValue(QStringLiteral(":name"), name);
    *id = 0;
    if (m_statements.execute(insert))
        *id = StatementRunner::lastInsertId();
    // True when the row was inserted, or when it was refused but the transaction is still usable.
    return *id > 0 || !m_statements.transactionLost();
}

bool InventoryUpgrade::readRows(QSqlQuery &rows, const QString &sql)
{
    // Forward-only lets the rows be read one after another without Qt caching the whole result.
    rows.setForwardOnly(true);
    rows.prepare(sql);
    return passOver(rows);
}

bool InventoryUpgrade::passOver(QSqlQuery &query)
{
    // A failed statement counts as passed over unless the failure lost the transaction; only then
    // does the caller abort.
    return m_statements.execute(query) || !m_statements.transactionLost();
}
