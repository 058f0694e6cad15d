#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// Reading and clicking the rows of the window's trees as a user sees them.
namespace TreeRows {

// The texts of one column of the top-level rows, in the order shown.
QStringList columnTexts(QTreeWidget *tree, int column);
// The first-column texts of the row's children, in the order shown.
QStringList childTexts(QTreeWidgetItem *row);
QStringList sorted(QStringList texts);
// The first row at any depth whose first column reads text exactly.
QTreeWidgetItem *findRow(QTreeWidget *tree, const QString &text);
void clickRow(QTreeWidget *tree, QTreeWidgetItem *row);

} // namespace TreeRows
