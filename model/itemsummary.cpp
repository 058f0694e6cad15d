/*
 * Computes the total value of the listed items and formats the status bar's count-and-value line
 * from it.
 */
#include "model/itemsummary.h"

#include "model/item.h"
#include "model/valueformat.h"

namespace ItemSummary {

double totalValue(const QList<const Item *> &items)
{
    double total = 0.0;
    for (const Item *item : items)
        total += double(item->quantity()) * item->itemValue();
    return total;
}

QString text(const QList<const Item *> &listed, int sectionCount)
{
    const int count = int(listed.size());
    // The noun follows the section's count, not the listed one: 1 of 14 gives "items".
    const QString noun = sectionCount == 1 ? QStringLiteral("item") : QStringLiteral("items");
    const QString value = ValueFormat::moneyText(totalValue(listed));
    // When no item is hidden the count is shown once, as "14 items" rather than "14 of 14 items".
    if (count == sectionCount)
        return QStringLiteral("%L1 %2 · %3").arg(count).arg(noun, value);
    return QStringLiteral("%L1 of %L2 %3 · %4").arg(count).arg(sectionCount).arg(noun, value);
}

QString toolTip()
{
    return QStringLiteral("Quantity × item value, as in the reports");
}

} // namespace ItemSummary
