/*
 * Ties the shared connection to the path last connected, creates the current format's tables with
 * a version row, and judges whether a connected file is an inventory of a known version. connect
 * records the path before connecting, so isConnected and the methods that depend on it answer for
 * that path, whatever the connection attempt did. schemaIsValid accepts the listed older versions
 * outright and checks the current one table by table and column by column.
 */
#include "storage/inventoryfile.h"

#include "storage/sharedconnection.h"
#include "storage/statementrunner.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Returns how many of the result's column names are in expected; a query that fails, such as one
// on a missing table, counts 0. Extra columns are not counted and do not lower the total.
int countColumns(const QSqlDatabase &db, const QString &sql, const QStringList &expected)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        return 0;
    const QSqlRecord record = query.record();
    int count = 0;
    for (int i = 0; i < record.count(); ++i) {
        if (expected.contains(record.fieldName(i)))
            ++count;
    }
    return count;
}

} // namespace

const QString InventoryFile::currentVersion = QStringLiteral("2.1");

// These four tables have exactly the column names that schemaIsValid looks for in a
// current-version file.
QStringList InventoryFile::tableStatements()
{
    return {QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT NULL, "
                           "manufacturer VARCHAR(100), model VARCHAR(100), categoryid INTEGER, "
                           "locationid INTEGER, serialnumber VARCHAR(100), dateacquired DATE, "
                           "quantity INTEGER, itemvalue DECIMAL, imagelocation VARCHAR(200), "
                           "deleted BOOL);"),
            QStringLiteral("CREATE TABLE category (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT "
                           "NULL, deleted BOOL);"),
            QStringLiteral("CREATE TABLE location (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT "
                           "NULL, deleted BOOL);"),
            QStringLiteral("CREATE TABLE filedata( firstname varchar(50), lastname varchar(50), "
                           "address varchar(200), version varchar(10) );")};
}

bool InventoryFile::connect(const QString &path)
{
    // The path is stored before the outcome is known, so a failed connect still changes which path
    // isConnected asks about.
    m_connectedPath = path;
    return SharedConnection::connectTo(path);
}

bool InventoryFile::isConnected() const
{
    return SharedConnection::isOpenOn(m_connectedPath);
}

void InventoryFile::close()
{
    SharedConnection::database().close();
}

bool InventoryFile::createSchema(StatementRunner &statements)
{
    if (!isConnected())
        return false;
    // Each statement is run through statements so that its failure is recorded there; the first
    // failure returns false and the later statements are not run.
    return statements.runInTransaction([&statements]() {
        const QSqlDatabase db = SharedConnection::database();
        const QStringList tables = tableStatements();
        for (const QString &statement : tables) {
            QSqlQuery query(db);
            query.prepare(statement);
            if (!statements.execute(query))
                return false;
        }
        QSqlQuery version(db);
        // The name fields are empty strings and the version is bound, so a new file reads as
        // currentVersion.
        version.prepare(QStringLiteral("INSERT INTO filedata( firstname, lastname, address, "
                                       "version ) VALUES ( '', '', '', :version );"));
        version.bindValue(QStringLiteral(":version"), currentVersion);
        return statements.execute(version);
    });
}

bool InventoryFile::isInventory() const
{
    if (!isConnected())
        return false;
    QSqlQuery query(SharedConnection::database());
    // Either table counts: the answer is true when reg, filedata or both exist, and a failed query
    // answers false.
    return query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                     "AND name IN ('reg', 'filedata');")) &&
           query.next() && query.value(0).toInt() > 0;
}

QString InventoryFile::version() const
{
    // "unknown" matches no known version, so schemaIsValid rejects it.
    if (!isConnected())
        return QStringLiteral("unknown");
    return SharedConnection::fileVersion();
}

bool InventoryFile::schemaIsValid(const QString &version) const
{
    static const QStringList olderVersions = {QStringLiteral("1.0"), QStringLiteral("1.1"),
                                              QStringLiteral("1.2"), QStringLiteral("2.0")};
    // Older versions are accepted without looking at their tables at all.
    if (olderVersions.contains(version))
        return true;
    if (version != currentVersion)
        return false;

    static const QStringList itemColumns = {QStringLiteral("id"),
                                            QStringLiteral("name"),
                                            QStringLiteral("manufacturer"),
                                            QStringLiteral("model"),
                                            QStringLiteral("categoryid"),
                                            QStringLiteral("locationid"),
                                            QStringLiteral("serialnumber"),
                                            QStringLiteral("dateacquired"),
                                            QStringLiteral("quantity"),
                                            QStringLiteral("itemvalue"),
                                            QStringLiteral("imagelocation"),
                                            QStringLiteral("deleted")};
    static const QStringList namedColumns = {QStringLiteral("id"), QStringLiteral("name"),
                                             QStringLiteral("deleted")};
    static const QStringList fileColumns = {QStringLiteral("firstname"), QStringLiteral("lastname"),
                                            QStringLiteral("address"), QStringLiteral("version")};

    const QSqlDatabase db = SharedConnection::database();
    int count = 0;
    // Only the four known tables add to the count; any other table is ignored.
    const QStringList tables = db.tables();
    for (const QString &table : tables) {
        if (table == QLatin1String("item")) {
            count +=
                1 + countColumns(db, QStringLiteral("select * from item LIMIT 0, 0"), itemColumns);
        } else if (table == QLatin1String("category")) {
            count += 1 + countColumns(db, QStringLiteral("select * from category LIMIT 0, 0"),
                                      namedColumns);
        } else if (table == QLatin1String("location")) {
            count += 1 + countColumns(db, QStringLiteral("select * from location LIMIT 0, 0"),
                                      namedColumns);
        } else if (table == QLatin1String("filedata")) {
            count += 1 + countColumns(db, QStringLiteral("select * from filedata LIMIT 0, 0"),
                                      fileColumns);
        }
    }
    // 26 is the four tables plus their expected columns: item 1+12, category 1+3, location 1+3,
    // filedata 1+4. A missing table or column leaves the count short, so the file passes only with
    // all of them present.
    return count == 26;
}
