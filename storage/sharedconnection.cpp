/*
 * Hands out the one default Qt SQL connection, registering it with the SQLite driver on first use.
 * It also lets callers point that connection at a file, check which file it holds, and read the
 * file's version text.
 */
#include "storage/sharedconnection.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace SharedConnection {

QSqlDatabase database()
{
    if (QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    return QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
}

bool connectTo(const QString &path)
{
    QSqlDatabase db = database();
    // Closing first means a failed call with an empty path still leaves the previous file closed.
    db.close();
    db.setDatabaseName(path);
    // Qt would quietly open a private temporary database for an empty name.
    if (path.isEmpty())
        return false;
    return db.open();
}

bool isOpenOn(const QString &path)
{
    if (!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        return false;
    const QSqlDatabase db = database();
    return db.isOpen() && !path.isEmpty() && db.databaseName() == path;
}

QString fileVersion()
{
    const QSqlDatabase db = database();
    const QStringList tables = db.tables();
    for (const QString &table : tables) {
        QString sql;
        if (table == QLatin1String("reg"))
            sql = QStringLiteral("SELECT version FROM reg");
        else if (table == QLatin1String("filedata"))
            sql = QStringLiteral("SELECT version FROM filedata");
        else
            continue;
        QSqlQuery query(db);
        if (query.exec(sql) && query.next())
            return query.value(0).toString();
    }
    return QStringLiteral("unknown");
}

} // namespace SharedConnection
