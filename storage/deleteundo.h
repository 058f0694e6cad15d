#pragma once

#include "model/section.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Item;
class StatementRunner;

// What one delete command changed, row by row as the rows were before it,
// so that Undo can put back exactly those rows and nothing else.
class DeleteUndo
{
public:
    // What an undo brings back: a section (id 0 for Delete Item) and, for
    // Delete Item, the item.
    struct Target
    {
        SectionKind kind = SectionKind::Category;
        int sectionId = 0;
        int itemId = 0;
    };

    bool isEmpty() const { return m_undoText.isEmpty(); }
    void clear();

    // Read on the shared connection before the delete writes; false when a
    // row could not be read (the delete may go on, it just cannot be undone).
    bool captureItem(const Item *item, StatementRunner *statements);
    // A section deleted with its items: deleted when moveTo is null, else
    // moved to moveTo.
    bool captureSection(const Section *section, const QList<Item *> &items, const Section *moveTo,
                        StatementRunner *statements);

    // "Delete Item “Sofa”": the undo command's text follows "Undo ".
    QString undoText() const { return m_undoText; }
    // What was deleted and how to bring it back, for the status bar.
    QString doneText() const { return m_doneText; }
    Target target() const { return m_target; }

    // Writes every captured row back; run it inside one transaction.
    bool writeBack(StatementRunner *statements) const;

private:
    // One row's values; the placeholders of its columns (":name") go to
    // columns the first time, as they are the same for every row of a table.
    static bool readRow(const QString &sql, int id, StatementRunner *statements,
                        QStringList *columns, QVariantList *values);
    static bool writeRow(const QString &sql, const QStringList &columns, const QVariantList &values,
                         StatementRunner *statements);

    QStringList m_itemColumns;
    QList<QVariantList> m_itemRows;
    QStringList m_sectionColumns;
    QVariantList m_sectionRow;
    Target m_target;
    QString m_undoText;
    QString m_doneText;
};
