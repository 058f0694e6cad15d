#include "storage/sharedconnection.h"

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

} // namespace SharedConnection
