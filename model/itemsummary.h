#pragma once

#include <QList>
#include <QString>

class Item;

// The count and value of the items a list shows, as the status bar says them.
namespace ItemSummary {

// The sum of quantity × item value, the rule of the reports' Total Value.
double totalValue(const QList<const Item *> &items);
// "14 items · $13,666.28" when every item of the section is listed,
// "3 of 14 items · $1,599.98" while a filter hides some.
QString text(const QList<const Item *> &listed, int sectionCount);
// The tool tip that tells how the value is counted.
QString toolTip();

} // namespace ItemSummary
