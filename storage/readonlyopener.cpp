#include "storage/readonlyopener.h"

#include "storage/inventoryfile.h"
#include "storage/inventorystore.h"
#include "storage/sharedconnection.h"

#include <QFileInfo>

namespace {

// SQLite's read-only mode: the driver neither writes nor creates anything.
const QString readOnlyOption = QStringLiteral("QSQLITE_OPEN_READONLY");

} // namespace

bool ReadOnlyOpener::open(InventoryStore *store, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("the file does not exist"));
    if (!info.isFile())
        return fail(QStringLiteral("this is not a file"));

    QSqlDatabase db = SharedConnection::database();
    const QString options = db.connectOptions();
    db.setConnectOptions(readOnlyOption);
    const bool connected = store->connectFile(path);
    // Later connections (system.db in the window) write as before.
    db.setConnectOptions(options);
    if (!connected)
        return fail(QStringLiteral("the file cannot be read"));

    // Every version the window can convert counts as valid here.
    const QString version = store->fileVersion();
    if (!store->validateSchema(version))
        return fail(QStringLiteral("this is not a valid Vantoro inventory"));
    if (version != InventoryFile::currentVersion) {
        return fail(QStringLiteral("the file has the older version %1; open it in Vantoro to "
                                   "convert it")
                        .arg(version));
    }
    if (!store->loadInventory())
        return fail(store->lastErrorText());
    store->fileName = path;
    return true;
}

bool ReadOnlyOpener::fail(const QString &text)
{
    m_errorText = text;
    return false;
}
