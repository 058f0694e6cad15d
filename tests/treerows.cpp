/*
 * Reads texts from a QTreeWidget's rows in display order and clicks rows the way a mouse user
 * would. Rows are looked up by their first-column text at any depth.
 */
#include "tests/treerows.h"

#include <QTest>
#include <QTreeWidget>

namespace TreeRows {

QStringList columnTexts(QTreeWidget *tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(column);
    return texts;
}

QStringList childTexts(QTreeWidgetItem *row)
{
    QStringList texts;
    for (int i = 0; i < row->childCount(); ++i)
        texts << row->child(i)->text(0);
    return texts;
}

QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

QTreeWidgetItem *findRow(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> rows =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
    // When rows at different depths read the same text, only the first match counts. Returns null
    // when no row matches.
    return rows.isEmpty() ? nullptr : rows.first();
}

void clickRow(QTreeWidget *tree, QTreeWidgetItem *row)
{
    // Scrolling first brings the row into the viewport, so its visual rect is on screen and the
    // click at its centre lands on it.
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
}

} // namespace TreeRows
