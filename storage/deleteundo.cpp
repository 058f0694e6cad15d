/*
 * Captures rows of the item, category and location tables as plain values before a delete,
 * together with its undo and status texts, and later writes those values back with UPDATE
 * statements that name every column. readRow fills a placeholder list once per table and a value
 * list per row, and writeRow binds them pair by pair. captureSection builds a local copy and
 * assigns it only when every read succeeded, so a failed capture leaves the object cleared rather
 * than half filled.
 */
#include "storage/deleteundo.h"

#include "model/item.h"
#include "storage/sharedconnection.h"
#include "storage/statementrunner.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString selectItem = QStringLiteral("SELECT * FROM item WHERE id = :id");
const QString selectCategory = QStringLiteral("SELECT * FROM category WHERE id = :id");
const QString selectLocation = QStringLiteral("SELECT * FROM location WHERE id = :id");
// The placeholders are the item table's column names with a colon, the same names readRow collects
// from SELECT *, so writeRow can bind each captured value by name.
const QString updateItem = QStringLiteral(
    "UPDATE item SET name = :name, manufacturer = :manufacturer, model = :model, "
    "categoryid = :categoryid, locationid = :locationid, serialnumber = :serialnumber, "
    "dateacquired = :dateacquired, quantity = :quantity, itemvalue = :itemvalue, "
    "imagelocation = :imagelocation, deleted = :deleted WHERE id = :id;");
const QString updateCategory =
    QStringLiteral("UPDATE category SET name = :name, deleted = :deleted WHERE id = :id;");
const QString updateLocation =
    QStringLiteral("UPDATE location SET name = :name, deleted = :deleted WHERE id = :id;");

QString quoted(const QString &name)
{
    return QStringLiteral("\u201c%1\u201d").arg(name);
}

QString itemCount(int count)
{
    // One item gives "its item", three give "its 3 items".
    return count == 1 ? QStringLiteral("its item") : QStringLiteral("its %1 items").arg(count);
}

} // namespace

void DeleteUndo::clear()
{
    *this = DeleteUndo();
}

bool DeleteUndo::captureItem(const Item *item, StatementRunner *statements)
{
    // Clearing first means a failed read leaves the undo text empty, so isEmpty reports nothing to
    // undo.
    clear();
    QVariantList row;
    if (!readRow(selectItem, item->id(), statements, &m_itemColumns, &row))
        return false;
    m_itemRows << row;
    const Section *category = item->section(SectionKind::Category);
    // Target.kind keeps its default Category, so the section id recorded here is one from the
    // categories; an item without a category records 0.
    m_target.sectionId = category ? category->id() : 0;
    m_target.itemId = item->id();
    m_undoText = QStringLiteral("Delete Item ") + quoted(item->name());
    m_doneText =
        QStringLiteral("Deleted item %1. Ctrl+Z brings it back.").arg(quoted(item->name()));
    return true;
}

bool DeleteUndo::captureSection(const Section *section, const QList<Item *> &items,
                                const Section *moveTo, StatementRunner *statements)
{
    clear();
    const bool isCategory = section->kind() == SectionKind::Category;
    // Rows are read into this local copy and assigned to the object only once every read has
    // succeeded; an early false leaves it cleared.
    DeleteUndo captured;
    if (!readRow(isCategory ? selectCategory : selectLocation, section->id(), statements,
                 &captured.m_sectionColumns, &captured.m_sectionRow))
        return false;
    for (const Item *item : items) {
        QVariantList row;
        if (!readRow(selectItem, item->id(), statements, &captured.m_itemColumns, &row))
            return false;
        captured.m_itemRows << row;
    }
    const QString kindName = isCategory ? QStringLiteral("Category") : QStringLiteral("Location");
    const QString name = quoted(section->name());
    captured.m_target.kind = section->kind();
    captured.m_target.sectionId = section->id();
    captured.m_undoText = QStringLiteral("Delete %1 %2").arg(kindName, name);
    QString done = QStringLiteral("Deleted %1 %2").arg(kindName.toLower(), name);
    // With no items the text ends ". Ctrl+Z brings it back."; with two items moved to Garage it
    // reads "Deleted category “Tools”; its 2 items moved to “Garage”. Ctrl+Z brings it all back."
    if (items.isEmpty())
        done += QStringLiteral(". Ctrl+Z brings it back.");
    else if (moveTo)
        done += QStringLiteral("; %1 moved to %2. Ctrl+Z brings it all back.")
                    .arg(itemCount(items.size()), quoted(moveTo->name()));
    else
        done += QStringLiteral(" and %1. Ctrl+Z brings them back.").arg(itemCount(items.size()));
    captured.m_doneText = done;
    *this = captured;
    return true;
}

bool DeleteUndo::writeBack(StatementRunner *statements) const
{
    // Only captureSection fills the section row, so a Delete Item undo writes item rows alone.
    if (!m_sectionRow.isEmpty()) {
        const bool isCategory = m_target.kind == SectionKind::Category;
        if (!writeRow(isCategory ? updateCategory : updateLocation, m_sectionColumns, m_sectionRow,
                      statements))
            return false;
    }
    for (const QVariantList &row : m_itemRows) {
        if (!writeRow(updateItem, m_itemColumns, row, statements))
            return false;
    }
    return true;
}

bool DeleteUndo::readRow(const QString &sql, int id, StatementRunner *statements,
                         QStringList *columns, QVariantList *values)
{
    QSqlQuery query(SharedConnection::database());
    query.prepare(sql);
    query.bindValue(QStringLiteral(":id"), id);
    if (!statements->execute(query))
        return false;
    // A missing row is no execute error, so the reason is set here for the caller to report.
    if (!query.next()) {
        statements->setError(QStringLiteral("The row %1 is no longer in the file.").arg(id));
        return false;
    }
    // Values only: a whole QSqlRecord per row would cost kilobytes each.
    const QSqlRecord record = query.record();
    // Columns are collected only while the list is empty; later rows of the same table reuse them,
    // and values are stored in the same record order.
    if (columns->isEmpty()) {
        for (int i = 0; i < record.count(); ++i)
            *columns << QLatin1Char(':') + record.fieldName(i);
    }
    values->clear();
    for (int i = 0; i < record.count(); ++i)
        *values << record.value(i);
    return true;
}

bool DeleteUndo::writeRow(const QString &sql, const QStringList &columns,
                          const QVariantList &values, StatementRunner *statements)
{
    QSqlQuery query(SharedConnection::database());
    query.prepare(sql);
    // Each column goes back with the value, and the kind of value, it had.
    for (int i = 0; i < columns.size(); ++i)
        query.bindValue(columns.at(i), values.value(i));
    return statements->execute(query);
}
