/*
 * Builds the message for a failed store change by choosing one of two sentences from the store's
 * written flag, then appends the store's own error text in a critical box.
 */
#include "dialogs/writeerror.h"

#include "storage/inventorystore.h"

#include <QMessageBox>
#include <QString>

namespace WriteError {

void show(QWidget *parent, const QString &title, const InventoryStore &store)
{
    const QString what =
        store.lastChangeWritten()
            ? QStringLiteral("The change was written to the inventory file, but the file could "
                             "not be read again, so the window may not show it.\n")
            : QStringLiteral("The change could not be written to the inventory file.\n");
    QMessageBox::critical(parent, title, what + store.lastErrorText());
}

} // namespace WriteError
