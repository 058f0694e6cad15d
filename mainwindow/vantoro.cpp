#include "mainwindow/vantoro.h"

#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"

#include <QStatusBar>

Vantoro::Vantoro(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), baseTitle(QStringLiteral("Vantoro 2.1"))
{
    systemDatabase = std::make_unique<SystemDatabase>();
    store = std::make_unique<InventoryStore>(systemDatabase.get());
    setWindowTitle(baseTitle);
    showMaximized();
    reopenLastFile();
}

Vantoro::~Vantoro() = default;

void Vantoro::reopenLastFile()
{
    const QString path = systemDatabase->lastFile();
    if (path.isEmpty())
        return;
    if (!store->openFile(path))
        return;
    store->loadInventory();
    statusBar()->showMessage(tr("Loading data"), 2000);
    setWindowTitle(baseTitle + QStringLiteral(" - ") + store->fileName);
}
