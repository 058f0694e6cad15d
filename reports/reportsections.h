#pragma once

#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class InventoryStore;

// One row of a report's outer table, in the order the report reads: a nested
// table (the summary, an item table, an item's block, a group's summary) or a
// plain outer row (the grey separator, the blank row after a group).
struct ReportSection
{
    enum class Kind
    {
        Summary,
        Separator,
        ItemTable,
        ItemBlock,
        GroupSummary,
        GroupEnd
    };

    Kind kind = Kind::Summary;
    // The <tr>...</tr> texts of a summary; for an outer row, that row.
    QStringList rows;
    // An item table: its column titles and the cell texts of its striped rows.
    // An item's block: its rows of label, value, label, value.
    QStringList titles;
    QList<QStringList> cells;
    // The longest text of each column of an item table, title included: what
    // sets the column widths, the same in every part of a table shown in parts.
    QStringList widestTexts;
    // The picture paths the rows refer to; an item's block shows its picture
    // at this size below its rows.
    QStringList picturePaths;
    QSize pictureSize;

    bool isOuterRow() const { return kind == Kind::Separator || kind == Kind::GroupEnd; }
    // The column-title row of an item table and its striped rows, the stripes
    // starting afresh with the table. With widths, each cell says how many
    // pixels wide its column is.
    QString headerRow(const QList<int> &widths = {}) const;
    QString itemRow(int row, const QList<int> &widths = {}) const;
    // The rows of an item's block: its cells, then its picture.
    QString blockRows() const;
};

// A whole report as sections; the title is empty for an unknown identifier.
struct ReportContent
{
    QString title;
    QString reportDate;
    QList<ReportSection> sections;
    // The list reports leave their item table open to the end of the document.
    bool endsInsideTable = false;
    // The longest value of each column of the items' blocks: one set of column
    // widths serves every block of the report.
    QStringList blockWidestTexts;
};

// The report with that identifier over the store's records, dated reportDate.
ReportContent reportContent(InventoryStore *store, const QString &reportId,
                            const QDate &reportDate);
