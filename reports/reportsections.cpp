/*
 * Turns the store's items, categories and locations into a ReportContent, which is a list of
 * sections in reading order. Each section holds either finished HTML rows or the cell texts of a
 * nested table. reportContent picks the report by its identifier and has a SectionWriter append
 * the summary first, then the short or full list, the items' blocks or the groups. Item tables
 * keep plain cell texts and the longest text of each column. ReportSection's methods turn them
 * into HTML on request, so each part of a table split into parts can be given the same column
 * widths.
 */
#include "reports/reportsections.h"

#include "model/category.h"
#include "model/item.h"
#include "model/location.h"
#include "model/valueformat.h"
#include "reports/reportpictures.h"
#include "storage/inventorystore.h"

#include <QHash>
#include <QLatin1String>
#include <QSize>

#include <algorithm>
#include <utility>

namespace {

// The grey bar after the summary and after each item's block.
const QLatin1String separatorRow("<tr bgcolor='LightGrey' width='100%'><td height='5'></td></tr>");
// Two blank lines that close each group of a grouped report.
const QLatin1String groupEndRow("<tr width='100%'><td><br><br></td></tr>");
const QLatin1String rowEnd("</td></tr>");
const QLatin1String lightGrey("LightGrey");
const QLatin1String white("White");
// Titles of the short list and of every group's table; appendShortRow writes its six cells in this
// same order.
const QStringList shortItemTitles = {QStringLiteral("Item Name"), QStringLiteral("Manufacturer"),
                                     QStringLiteral("Category"),  QStringLiteral("Location"),
                                     QStringLiteral("Quantity"),  QStringLiteral("Value")};
// The nine titles of the full list, in the order appendFullItemList writes its cells.
const QStringList fullItemTitles = {
    QStringLiteral("Item Name"),     QStringLiteral("Manufacturer"),
    QStringLiteral("Model"),         QStringLiteral("Category"),
    QStringLiteral("Location"),      QStringLiteral("Serial Number"),
    QStringLiteral("Date Acquired"), QStringLiteral("Quantity"),
    QStringLiteral("Value")};

// "<td>", or "<td width='120'>" when the column's width in pixels is given.
QString cellOpening(const QList<int> &widths, int column)
{
    // Columns past the end of widths get no width attribute; with the default empty list that
    // means every column. For example, widths {120, 80} and column 2 gives "<td>".
    if (column >= widths.size())
        return QStringLiteral("<td>");
    return QStringLiteral("<td width='%1'>").arg(widths.at(column));
}

// A group of a grouped report: a category or a location and its items.
struct ReportGroup
{
    QString name;
    QList<const Item *> items;
};

// The texts that tell a grouped report's groups apart.
struct GroupTexts
{
    QString titleRow;
    // Each opening ends inside an open value cell; labelRow appends the value and closes the cell
    // and the row.
    QString nameRowOpening;
    QString countRowOpening;
    QString valueRowOpening;
};

// For example, "<tr><td><b>Report:</b></td><td>" with "Item List" gives that row ending "Item
// List</td></tr>".
QString labelRow(const QString &opening, const QString &value)
{
    return opening + value + rowEnd;
}

// The returned section holds just this one row; it is used only with Separator and GroupEnd, the
// two kinds isOuterRow accepts.
ReportSection outerRow(ReportSection::Kind kind, QLatin1String row)
{
    ReportSection section;
    section.kind = kind;
    section.rows << row;
    return section;
}

// Writes the sections of one report into its content.
class SectionWriter
{
public:
    SectionWriter(InventoryStore *store, ReportContent *content)
        : m_store(store), m_content(content)
    {
    }

    void appendSummary();
    void appendShortItemList();
    void appendFullItemList();
    void appendItemBlocks();
    void appendGroups(const QList<ReportGroup> &groups, const GroupTexts &texts);

private:
    static ReportSection itemTable(const QStringList &titles);
    static void appendStripedRow(ReportSection *section, const QStringList &cells);
    static void appendShortRow(ReportSection *section, const Item *item);

    InventoryStore *m_store;
    ReportContent *m_content;
};

void SectionWriter::appendSummary()
{
    // Quantity is widened to double before multiplying, so the product is a floating-point value.
    // For example, 3 items at 2.50 and 1 at 10.00 give 17.50.
    double totalValue = 0.0;
    for (const Item *item : std::as_const(m_store->items))
        totalValue += double(item->quantity()) * item->itemValue();
    ReportSection summary;
    summary.rows = {
        QStringLiteral("<tr><td><b><u>Report Summary</u></b></td><td></td></tr>"),
        labelRow(QLatin1String("<tr><td><b>Report:</b></td><td>"), m_content->title),
        labelRow(QLatin1String("<tr><td><b>Report Date:</b></td><td>"), m_content->reportDate),
        labelRow(QLatin1String("<tr><td><b>Total Items:</b></td><td>"),
                 QString::number(m_store->items.size())),
        labelRow(QLatin1String("<tr><td><b>Total Categories:</b></td><td>"),
                 QString::number(m_store->categories.size())),
        labelRow(QLatin1String("<tr><td><b>Total Locations:</b></td><td>"),
                 QString::number(m_store->locations.size())),
        labelRow(QLatin1String("<tr><td><b>Total Value:</b></td><td>"),
                 ValueFormat::moneyText(totalValue)),
    };
    // The summary keeps the default Kind::Summary; the separator parts it from the list, blocks or
    // groups that follow.
    m_content->sections << summary << outerRow(ReportSection::Kind::Separator, separatorRow);
}

ReportSection SectionWriter::itemTable(const QStringList &titles)
{
    ReportSection section;
    section.kind = ReportSection::Kind::ItemTable;
    section.titles = titles;
    // widestTexts starts as the titles, so no column is ever sized narrower than its title.
    section.widestTexts = titles;
    return section;
}

void SectionWriter::appendStripedRow(ReportSection *section, const QStringList &cells)
{
    for (int i = 0; i < cells.size(); ++i) {
        // Compares character counts, not measured widths. For example, a title "Quantity" (8
        // characters) against a cell "12" stays "Quantity". Each row passed in here has exactly as
        // many cells as its table has titles.
        if (cells.at(i).size() > section->widestTexts.at(i).size())
            section->widestTexts[i] = cells.at(i);
    }
    section->cells << cells;
}

void SectionWriter::appendShortRow(ReportSection *section, const Item *item)
{
    appendStripedRow(section, {item->name(), item->manufacturer(), ValueFormat::categoryName(item),
                               ValueFormat::locationName(item), QString::number(item->quantity()),
                               ValueFormat::moneyText(item->itemValue())});
}

void SectionWriter::appendShortItemList()
{
    ReportSection section = itemTable(shortItemTitles);
    section.cells.reserve(m_store->items.size());
    for (const Item *item : std::as_const(m_store->items))
        appendShortRow(&section, item);
    m_content->sections << section;
    // Set because this table is the last section of the list reports; the grouped reports end with
    // a GroupEnd row instead.
    m_content->endsInsideTable = true;
}

void SectionWriter::appendFullItemList()
{
    ReportSection section = itemTable(fullItemTitles);
    section.cells.reserve(m_store->items.size());
    for (const Item *item : std::as_const(m_store->items)) {
        appendStripedRow(&section,
                         {item->name(), item->manufacturer(), item->model(),
                          ValueFormat::categoryName(item), ValueFormat::locationName(item),
                          item->serialNumber(), ValueFormat::dateText(item->dateAcquired()),
                          QString::number(item->quantity()),
                          ValueFormat::moneyText(item->itemValue())});
    }
    m_content->sections << section;
    m_content->endsInsideTable = true;
}

void SectionWriter::appendItemBlocks()
{
    // Two sections per item (its block and its separator), plus the summary and the separator
    // after it.
    m_content->sections.reserve(2 + 2 * m_store->items.size());
    const ReportSection separator = outerRow(ReportSection::Kind::Separator, separatorRow);
    // The labels are the same in every block: the values set the widths.
    QStringList &widest = m_content->blockWidestTexts;
    // Four empty strings, one per column. Only columns 1 and 3, the values, are widened below,
    // because the labels are the same in every block.
    widest = QStringList(4);
    for (const Item *item : std::as_const(m_store->items)) {
        ReportSection block;
        block.kind = ReportSection::Kind::ItemBlock;
        block.cells = {
            {QStringLiteral("Item Name:"), item->name(), QStringLiteral("Serial Number:"),
             item->serialNumber()},
            {QStringLiteral("Manufacturer:"), item->manufacturer(),
             QStringLiteral("Date Acquired:"), ValueFormat::dateText(item->dateAcquired())},
            {QStringLiteral("Model:"), item->model(), QStringLiteral("Quantity:"),
             QString::number(item->quantity())},
            {QStringLiteral("Category:"), ValueFormat::categoryName(item),
             QStringLiteral("Item Value:"), ValueFormat::moneyText(item->itemValue())},
            {QStringLiteral("Location:"), ValueFormat::locationName(item), QString(), QString()},
        };
        for (const QStringList &cells : std::as_const(block.cells)) {
            for (int column : {1, 3}) {
                if (cells.at(column).size() > widest.at(column).size())
                    widest[column] = cells.at(column);
            }
        }
        // An item with no image location gets no picture row, and its pictureSize stays empty.
        if (!item->imageLocation().isEmpty()) {
            const QSize natural = ValueFormat::pictureSize(item->imageLocation());
            // Scales the natural size to fit a reportPictureBox square; blockRows writes that size
            // as the img tag's width and height.
            block.pictureSize = ValueFormat::fitImageSize(natural.width(), natural.height(),
                                                          reportPictureBox, reportPictureBox);
            block.picturePaths << item->imageLocation();
        }
        m_content->sections << block << separator;
    }
}

// Each group adds three sections: its summary, its own short-item table and a GroupEnd row. A
// group with no items still gets a summary reading 0 items with a zero value, and a table holding
// only its titles.
void SectionWriter::appendGroups(const QList<ReportGroup> &groups, const GroupTexts &texts)
{
    for (const ReportGroup &group : groups) {
        double groupValue = 0.0;
        for (const Item *item : group.items)
            groupValue += double(item->quantity()) * item->itemValue();
        ReportSection summary;
        summary.kind = ReportSection::Kind::GroupSummary;
        summary.rows = {texts.titleRow, labelRow(texts.nameRowOpening, group.name),
                        labelRow(texts.countRowOpening, QString::number(group.items.size())),
                        labelRow(texts.valueRowOpening, ValueFormat::moneyText(groupValue))};
        // A fresh table per group, so itemRow's row index, and with it the striping, restarts at
        // grey for each group.
        ReportSection items = itemTable(shortItemTitles);
        for (const Item *item : group.items)
            appendShortRow(&items, item);
        m_content->sections << summary << items
                            << outerRow(ReportSection::Kind::GroupEnd, groupEndRow);
    }
}

// A group per section of the kind, in its table's order, each with its items
// in the item table's order. Items are sorted into groups by id in one pass.
QList<ReportGroup> sectionGroups(InventoryStore *store, SectionKind kind)
{
    QHash<int, QList<const Item *>> members;
    for (const Item *item : std::as_const(store->items)) {
        // Items whose section of this kind is null join no group and appear in no grouped table.
        if (const Section *section = item->section(kind))
            members[section->id()].append(item);
    }
    // Categories and locations are both gathered as Section pointers, so one loop below serves
    // either kind.
    QList<const Section *> sections;
    if (kind == SectionKind::Category) {
        for (const Category *category : std::as_const(store->categories))
            sections.append(category);
    } else {
        for (const Location *location : std::as_const(store->locations))
            sections.append(location);
    }
    QList<ReportGroup> groups;
    groups.reserve(sections.size());
    for (const Section *section : std::as_const(sections))
        groups.append({section->name(), members.value(section->id())});
    return groups;
}

QString reportTitle(const QString &reportId)
{
    // An unknown identifier falls through to an empty title, which reportContent takes to mean "no
    // report".
    if (reportId == QLatin1String("ItemList"))
        return QStringLiteral("Item List");
    if (reportId == QLatin1String("FullItemList"))
        return QStringLiteral("Full Item List");
    if (reportId == QLatin1String("ItemListWithImage"))
        return QStringLiteral("Item List with Image");
    if (reportId == QLatin1String("ItemsByCategory"))
        return QStringLiteral("Items By Category");
    if (reportId == QLatin1String("ItemsByLocation"))
        return QStringLiteral("Items By Location");
    return QString();
}

} // namespace

QString ReportSection::headerRow(const QList<int> &widths) const
{
    // The closing tags stand in this order in every printed report.
    QString row = QStringLiteral("<tr>");
    // One bold, underlined cell per title, each with its width when widths reaches that column.
    for (int column = 0; column < titles.size(); ++column) {
        row += cellOpening(widths, column);
        row += QLatin1String("<b><u>");
        row += titles.at(column);
        row += QLatin1String("</b></u></td>");
    }
    row += QLatin1String("</tr>");
    return row;
}

QString ReportSection::itemRow(int row, const QList<int> &widths) const
{
    // Stripes are counted from the table's first data row: row 0 is grey, row 1 white, and so on.
    // The colour sets both the background and the border.
    const QLatin1String colour = row % 2 == 0 ? lightGrey : white;
    const QStringList &texts = cells.at(row);
    QString html;
    // Only a capacity hint: 64 characters for the row's tags plus 24 per cell; with 6 cells that
    // is 208.
    html.reserve(64 + 24 * int(texts.size()));
    html += QLatin1String("<tr bgcolor='");
    html += colour;
    html += QLatin1String("' bordercolor='");
    html += colour;
    html += QLatin1String("'>");
    for (int column = 0; column < texts.size(); ++column) {
        html += cellOpening(widths, column);
        html += texts.at(column);
        html += QLatin1String("</td>");
    }
    html += QLatin1String("</tr>");
    return html;
}

QString ReportSection::blockRows() const
{
    QString html;
    html.reserve(480);
    // Four cells per row: bold label, value, bold label, value.
    for (const QStringList &row : cells) {
        html += QLatin1String("<tr><td><b>");
        html += row.at(0);
        html += QLatin1String("</b></td><td>");
        html += row.at(1);
        // The last row has no second label: its cells stay empty.
        if (row.at(2).isEmpty()) {
            html += QLatin1String("</td><td></td><td>");
        } else {
            html += QLatin1String("</td><td><b>");
            html += row.at(2);
            html += QLatin1String("</b></td><td>");
        }
        html += row.at(3);
        html += rowEnd;
    }
    // One row per path, spanning all four columns, each at the block's single pictureSize;
    // appendItemBlocks adds at most one path.
    for (const QString &path : picturePaths) {
        html += QLatin1String("<tr><td colspan='4'><img src='");
        html += ValueFormat::imageSource(path);
        html += QLatin1String("' width='");
        html += QString::number(pictureSize.width());
        html += QLatin1String("' height='");
        html += QString::number(pictureSize.height());
        html += QLatin1String("'></td></tr>");
    }
    return html;
}

ReportContent reportContent(InventoryStore *store, const QString &reportId, const QDate &reportDate)
{
    ReportContent content;
    content.title = reportTitle(reportId);
    // Unknown identifier: the content has an empty title, an empty date and no sections.
    if (content.title.isEmpty())
        return content;
    content.reportDate = reportDate.toString(Qt::TextDate);
    SectionWriter writer(store, &content);
    // Every known report starts with the summary and its separator.
    writer.appendSummary();
    if (reportId == QLatin1String("ItemList")) {
        writer.appendShortItemList();
    } else if (reportId == QLatin1String("FullItemList")) {
        writer.appendFullItemList();
    } else if (reportId == QLatin1String("ItemListWithImage")) {
        writer.appendItemBlocks();
    } else {
        const bool byCategory = reportId == QLatin1String("ItemsByCategory");
        // The word fills each of the four group texts, for example "Total Category Items:" or
        // "Location Name:".
        const QString kind = byCategory ? QStringLiteral("Category") : QStringLiteral("Location");
        writer.appendGroups(
            sectionGroups(store, byCategory ? SectionKind::Category : SectionKind::Location),
            {QStringLiteral("<tr><td><b><u>%1 Summary</u></b></td><td></td></tr>").arg(kind),
             QStringLiteral("<tr><td><b>%1 Name:</b></td><td>").arg(kind),
             QStringLiteral("<tr><td><b>Total %1 Items:</b></td><td>").arg(kind),
             QStringLiteral("<tr><td><b>Total %1 Value:</b></td><td>").arg(kind)});
    }
    return content;
}
