#include "storage/inventorystore.h"

#include "storage/sharedconnection.h"

#include <QSqlQuery>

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
    return false;
}
