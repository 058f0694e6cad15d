#pragma once

#include <QList>
#include <QString>

class Item;
class QWidget;

// The commands that write what the user sees elsewhere: each asks for a file
// name, writes the file whole or not at all and says why when it cannot.
namespace CopyCommands {

// File > Save a Copy: a consistent copy of the inventory file source; the
// path written, or an empty text when nothing was written.
QString saveCopy(QWidget *parent, const QString &source);
// File > Export as CSV: the items in the given order.
void exportCsv(QWidget *parent, const QList<const Item *> &items);

} // namespace CopyCommands
