#include "reports/reporthtml.h"

#include "model/category.h"
#include "model/item.h"
#include "model/location.h"
#include "model/valueformat.h"
#include "reports/reportpictures.h"
#include "storage/inventorystore.h"

#include <QHash>
#include <QLatin1String>
#include <QList>
#include <QSize>
#include <QStringList>

#include <utility>

namespace {

const QLatin1String sectionOpening("<tr><td><table width='100%' cellspacing='0' cellpadding='2'>");
const QLatin1String sectionClosing("</table></td></tr>");
const QLatin1String separatorRow("<tr bgcolor='LightGrey' width='100%'><td height='5'></td></tr>");
const QLatin1String rowEnd("</td></tr>");
const QLatin1String cellSeparator("</td><td>");
const QLatin1String lightGrey("LightGrey");
const QLatin1String white("White");
// The header's closing tags stand in this order in every printed report.
const QLatin1String shortItemHeader(
    "<tr><td><b><u>Item Name</b></u></td><td><b><u>Manufacturer</b></u></td><td><b><u>Category"
    "</b></u></td><td><b><u>Location</b></u></td><td><b><u>Quantity</b></u></td><td><b><u>Value"
    "</b></u></td></tr>");
const QLatin1String fullItemHeader(
    "<tr><td><b><u>Item Name</b></u></td><td><b><u>Manufacturer</b></u></td><td><b><u>Model</b>"
    "</u></td><td><b><u>Category</b></u></td><td><b><u>Location</b></u></td><td><b><u>Serial "
    "Number</b></u></td><td><b><u>Date Acquired</b></u></td><td><b><u>Quantity</b></u></td><td>"
    "<b><u>Value</b></u></td></tr>");
// The list reports end inside their unclosed item table.
const QLatin1String listClosing("</td></tr></table></center></body></html>");
const QLatin1String frameClosing("</table></center></body></html>");

// A group of a grouped report: a category or a location and its items.
struct ReportGroup
{
    QString name;
    QList<const Item *> items;
};

// The texts that tell a grouped report's groups apart.
struct GroupTexts
{
    QLatin1String titleRow;
    QLatin1String nameRowOpening;
    QLatin1String countRowOpening;
    QLatin1String valueRowOpening;
};

// One run of one report: the text being written and the stripe colour.
class ReportWriter
{
public:
    ReportWriter(InventoryStore *store, const QString &title, int reserveSize);

    QString finish(QLatin1String closing);

    void appendSummary(const QDate &reportDate);
    void appendShortItemList();
    void appendFullItemList();
    void appendItemBlocks();
    void appendGroups(const QList<ReportGroup> &groups, const GroupTexts &texts);

private:
    void appendLabelRow(QLatin1String opening, const QString &value);
    void appendStripedRow(const QStringList &cells);
    void appendShortRow(const Item *item);
    void appendPictureRow(const QString &path);

    InventoryStore *m_store;
    QString m_title;
    QString m_html;
    QLatin1String m_rowColour = lightGrey;
};

ReportWriter::ReportWriter(InventoryStore *store, const QString &title, int reserveSize)
    : m_store(store), m_title(title)
{
    m_html.reserve(reserveSize);
    m_html += QLatin1String("<html><head><title>");
    m_html += title;
    m_html += QLatin1String("</title></head><body><center><table width='100%'>");
}

QString ReportWriter::finish(QLatin1String closing)
{
    m_html += closing;
    return m_html;
}

void ReportWriter::appendLabelRow(QLatin1String opening, const QString &value)
{
    m_html += opening;
    m_html += value;
    m_html += rowEnd;
}

void ReportWriter::appendSummary(const QDate &reportDate)
{
    double totalValue = 0.0;
    for (const Item *item : std::as_const(m_store->items))
        totalValue += double(item->quantity()) * item->itemValue();
    m_html += sectionOpening;
    m_html += QLatin1String("<tr><td><b><u>Report Summary</u></b></td><td></td></tr>");
    appendLabelRow(QLatin1String("<tr><td><b>Report:</b></td><td>"), m_title);
    appendLabelRow(QLatin1String("<tr><td><b>Report Date:</b></td><td>"),
                   reportDate.toString(Qt::TextDate));
    appendLabelRow(QLatin1String("<tr><td><b>Total Items:</b></td><td>"),
                   QString::number(m_store->items.size()));
    appendLabelRow(QLatin1String("<tr><td><b>Total Categories:</b></td><td>"),
                   QString::number(m_store->categories.size()));
    appendLabelRow(QLatin1String("<tr><td><b>Total Locations:</b></td><td>"),
                   QString::number(m_store->locations.size()));
    appendLabelRow(QLatin1String("<tr><td><b>Total Value:</b></td><td>"),
                   ValueFormat::moneyText(totalValue));
    m_html += sectionClosing;
    m_html += separatorRow;
}

void ReportWriter::appendStripedRow(const QStringList &cells)
{
    m_html += QLatin1String("<tr bgcolor='");
    m_html += m_rowColour;
    m_html += QLatin1String("' bordercolor='");
    m_html += m_rowColour;
    m_html += QLatin1String("'><td>");
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            m_html += cellSeparator;
        m_html += cells.at(i);
    }
    m_html += rowEnd;
    m_rowColour = m_rowColour == lightGrey ? white : lightGrey;
}

void ReportWriter::appendShortRow(const Item *item)
{
    appendStripedRow({item->name(), item->manufacturer(), ValueFormat::categoryName(item),
                      ValueFormat::locationName(item), QString::number(item->quantity()),
                      ValueFormat::moneyText(item->itemValue())});
}

void ReportWriter::appendShortItemList()
{
    m_html += sectionOpening;
    m_html += shortItemHeader;
    for (const Item *item : std::as_const(m_store->items))
        appendShortRow(item);
}

void ReportWriter::appendFullItemList()
{
    m_html += sectionOpening;
    m_html += fullItemHeader;
    for (const Item *item : std::as_const(m_store->items)) {
        appendStripedRow({item->name(), item->manufacturer(), item->model(),
                          ValueFormat::categoryName(item), ValueFormat::locationName(item),
                          item->serialNumber(), ValueFormat::dateText(item->dateAcquired()),
                          QString::number(item->quantity()),
                          ValueFormat::moneyText(item->itemValue())});
    }
}

void ReportWriter::appendPictureRow(const QString &path)
{
    const QSize natural = ValueFormat::pictureSize(path);
    const QSize fitted = ValueFormat::fitImageSize(natural.width(), natural.height(),
                                                   reportPictureBox, reportPictureBox);
    m_html += QLatin1String("<tr><td colspan='4'><img src='");
    m_html += ValueFormat::imageSource(path);
    m_html += QLatin1String("' width='");
    m_html += QString::number(fitted.width());
    m_html += QLatin1String("' height='");
    m_html += QString::number(fitted.height());
    m_html += QLatin1String("'></td></tr>");
}

void ReportWriter::appendItemBlocks()
{
    for (const Item *item : std::as_const(m_store->items)) {
        m_html += sectionOpening;
        m_html += QLatin1String("<tr><td><b>Item Name:</b></td><td>");
        m_html += item->name();
        m_html += QLatin1String("</td><td><b>Serial Number:</b></td><td>");
        m_html += item->serialNumber();
        m_html += rowEnd;
        m_html += QLatin1String("<tr><td><b>Manufacturer:</b></td><td>");
        m_html += item->manufacturer();
        m_html += QLatin1String("</td><td><b>Date Acquired:</b></td><td>");
        m_html += ValueFormat::dateText(item->dateAcquired());
        m_html += rowEnd;
        m_html += QLatin1String("<tr><td><b>Model:</b></td><td>");
        m_html += item->model();
        m_html += QLatin1String("</td><td><b>Quantity:</b></td><td>");
        m_html += QString::number(item->quantity());
        m_html += rowEnd;
        m_html += QLatin1String("<tr><td><b>Category:</b></td><td>");
        m_html += ValueFormat::categoryName(item);
        m_html += QLatin1String("</td><td><b>Item Value:</b></td><td>");
        m_html += ValueFormat::moneyText(item->itemValue());
        m_html += rowEnd;
        m_html += QLatin1String("<tr><td><b>Location:</b></td><td>");
        m_html += ValueFormat::locationName(item);
        m_html += QLatin1String("</td><td></td><td></td></tr>");
        if (!item->imageLocation().isEmpty())
            appendPictureRow(item->imageLocation());
        m_html += sectionClosing;
        m_html += separatorRow;
    }
}

void ReportWriter::appendGroups(const QList<ReportGroup> &groups, const GroupTexts &texts)
{
    for (const ReportGroup &group : groups) {
        double groupValue = 0.0;
        for (const Item *item : group.items)
            groupValue += double(item->quantity()) * item->itemValue();
        m_html += sectionOpening;
        m_html += texts.titleRow;
        appendLabelRow(texts.nameRowOpening, group.name);
        appendLabelRow(texts.countRowOpening, QString::number(group.items.size()));
        appendLabelRow(texts.valueRowOpening, ValueFormat::moneyText(groupValue));
        m_html += sectionClosing;
        m_html += sectionOpening;
        m_html += shortItemHeader;
        m_rowColour = lightGrey;
        for (const Item *item : group.items)
            appendShortRow(item);
        m_html += sectionClosing;
        m_html += QLatin1String("<tr width='100%'><td><br><br></td></tr>");
    }
}

// A group per category, in the category table's order, each with its items
// in the item table's order. Items are sorted into groups by id in one pass.
QList<ReportGroup> categoryGroups(InventoryStore *store)
{
    QHash<int, QList<const Item *>> members;
    for (const Item *item : std::as_const(store->items)) {
        if (item->category())
            members[item->category()->id()].append(item);
    }
    QList<ReportGroup> groups;
    groups.reserve(store->categories.size());
    for (const Category *category : std::as_const(store->categories))
        groups.append({category->name(), members.value(category->id())});
    return groups;
}

QList<ReportGroup> locationGroups(InventoryStore *store)
{
    QHash<int, QList<const Item *>> members;
    for (const Item *item : std::as_const(store->items)) {
        if (item->location())
            members[item->location()->id()].append(item);
    }
    QList<ReportGroup> groups;
    groups.reserve(store->locations.size());
    for (const Location *location : std::as_const(store->locations))
        groups.append({location->name(), members.value(location->id())});
    return groups;
}

} // namespace

QString buildReport(InventoryStore *store, const QString &reportId, const QDate &reportDate)
{
    const int itemCount = int(store->items.size());
    if (reportId == QLatin1String("ItemList")) {
        ReportWriter writer(store, QStringLiteral("Item List"), 2048 + 320 * itemCount);
        writer.appendSummary(reportDate);
        writer.appendShortItemList();
        return writer.finish(listClosing);
    }
    if (reportId == QLatin1String("FullItemList")) {
        ReportWriter writer(store, QStringLiteral("Full Item List"), 2048 + 448 * itemCount);
        writer.appendSummary(reportDate);
        writer.appendFullItemList();
        return writer.finish(listClosing);
    }
    if (reportId == QLatin1String("ItemListWithImage")) {
        ReportWriter writer(store, QStringLiteral("Item List with Image"), 2048 + 1024 * itemCount);
        writer.appendSummary(reportDate);
        writer.appendItemBlocks();
        return writer.finish(frameClosing);
    }
    if (reportId == QLatin1String("ItemsByCategory")) {
        const QList<ReportGroup> groups = categoryGroups(store);
        ReportWriter writer(store, QStringLiteral("Items By Category"),
                            2048 + 320 * itemCount + 1024 * int(groups.size()));
        writer.appendSummary(reportDate);
        writer.appendGroups(
            groups, {QLatin1String("<tr><td><b><u>Category Summary</u></b></td><td></td></tr>"),
                     QLatin1String("<tr><td><b>Category Name:</b></td><td>"),
                     QLatin1String("<tr><td><b>Total Category Items:</b></td><td>"),
                     QLatin1String("<tr><td><b>Total Category Value:</b></td><td>")});
        return writer.finish(frameClosing);
    }
    if (reportId == QLatin1String("ItemsByLocation")) {
        const QList<ReportGroup> groups = locationGroups(store);
        ReportWriter writer(store, QStringLiteral("Items By Location"),
                            2048 + 320 * itemCount + 1024 * int(groups.size()));
        writer.appendSummary(reportDate);
        writer.appendGroups(
            groups, {QLatin1String("<tr><td><b><u>Location Summary</u></b></td><td></td></tr>"),
                     QLatin1String("<tr><td><b>Location Name:</b></td><td>"),
                     QLatin1String("<tr><td><b>Total Location Items:</b></td><td>"),
                     QLatin1String("<tr><td><b>Total Location Value:</b></td><td>")});
        return writer.finish(frameClosing);
    }
    return QString();
}
