#pragma once

class InventoryStore;
class QString;
class QWidget;

// Tells the user that the store's last change failed, with the database's
// own explanation: either the file refused the change, or the change is in
// the file but reading the file again failed, so the window may not show it.
namespace WriteError {

void show(QWidget *parent, const QString &title, const InventoryStore &store);

} // namespace WriteError
