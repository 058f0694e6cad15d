#include "reports/reportdocumentbuilder.h"

#include "reports/reportpictures.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QLatin1String>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// The outer table of the report's HTML, around each nested table or outer row.
const QLatin1String outerOpening("<table width='100%'>");
const QLatin1String nestedOpening("<table width='100%' cellspacing='0' cellpadding='2'>");
const QLatin1String tableClosing("</table>");
// A very long text in one cell should not squeeze the other columns away.
constexpr double widestColumn = 300;
// Room for the cell padding beside the text.
constexpr double cellRoom = 16;

int sectionRows(const ReportSection &section)
{
    return section.kind == ReportSection::Kind::ItemTable ? std::max(1, int(section.cells.size()))
                                                          : int(section.rows.size());
}

// The width a text needs at the least: its longest word.
double longestWord(const QString &text, const QFontMetricsF &metrics)
{
    double widest = 0;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words)
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// Each column's share of the width in whole percent, as the document's own
// table layout would share it out: every column gets its longest word, and
// what is left goes to the columns that would wrap their texts. Texts are
// measured bold, as the titles are, on the device the document is laid out for.
QList<int> percentages(const QStringList &titles, const QStringList &widestTexts,
                       const QTextDocument *document)
{
    QFont font = document->defaultFont();
    font.setBold(true);
    QPaintDevice *device = document->documentLayout()->paintDevice();
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    QList<double> least;
    QList<double> most;
    for (qsizetype column = 0; column < widestTexts.size(); ++column) {
        const double full = std::max(metrics.horizontalAdvance(widestTexts.at(column)),
                                     metrics.horizontalAdvance(titles.value(column)));
        const double word = std::max(longestWord(widestTexts.at(column), metrics),
                                     longestWord(titles.value(column), metrics));
        most << std::min(full, widestColumn) + cellRoom;
        least << std::min(word, widestColumn) + cellRoom;
    }
    const double sumMost = std::accumulate(most.cbegin(), most.cend(), 0.0);
    const double sumLeast = std::accumulate(least.cbegin(), least.cend(), 0.0);
    const double room = document->textWidth() > 0
                            ? document->textWidth() - 2 * document->documentMargin()
                            : sumMost;
    QList<double> widths;
    for (qsizetype column = 0; column < most.size(); ++column) {
        if (sumMost <= room || sumMost <= sumLeast)
            widths << most.at(column);
        else if (sumLeast < room)
            widths << least.at(column) + (room - sumLeast) * (most.at(column) - least.at(column)) /
                                             (sumMost - sumLeast);
        else
            widths << least.at(column);
    }
    const double total = std::accumulate(widths.cbegin(), widths.cend(), 0.0);
    QList<int> shares;
    for (double width : std::as_const(widths))
        shares << std::max(1, int(100 * width / total));
    return shares;
}

} // namespace

ReportDocumentBuilder::ReportDocumentBuilder(QTextDocument *document, ReportContent content,
                                             ReportPictureCache *pictures)
    : m_document(document), m_content(std::move(content)), m_pictures(pictures)
{
    for (const ReportSection &section : std::as_const(m_content.sections))
        m_rowCount += sectionRows(section);
    m_document->setUndoRedoEnabled(false);
}

void ReportDocumentBuilder::startAt(int section, int row)
{
    m_section = section;
    m_row = row;
    m_headerDue = row > 0;
    m_rowsAppended = rowIndex(section, row);
}

int ReportDocumentBuilder::rowIndex(int section, int row) const
{
    int index = row;
    for (int before = 0; before < section; ++before)
        index += sectionRows(m_content.sections.at(before));
    return index;
}

bool ReportDocumentBuilder::atEnd() const
{
    return m_section >= m_content.sections.size();
}

void ReportDocumentBuilder::appendItemRows(const ReportSection &section, int rows, QString *html,
                                           QList<Part> *parts)
{
    const int count = std::min(rows, int(section.cells.size()) - m_row);
    // The first row of every part fixes the column widths, the same in all parts.
    const QList<int> widths = percentages(section.titles, section.widestTexts, m_document);
    const bool header = m_row == 0 || m_headerDue;
    m_headerDue = false;
    *html += nestedOpening;
    if (header)
        *html += section.headerRow(widths);
    for (int row = m_row; row < m_row + count; ++row)
        *html += section.itemRow(row, row == m_row && !header ? widths : QList<int>());
    *html += tableClosing;
    parts->append({nullptr, m_section, m_row, header, -1});
    m_row += count;
    m_rowsAppended += std::max(count, 1);
    if (m_row >= section.cells.size()) {
        ++m_section;
        m_row = 0;
    }
}

void ReportDocumentBuilder::append(int rows)
{
    // The new top-level tables, each with the parts it holds: an item table's
    // part, or an outer table holding a run of the other sections as its rows
    // (one top-level table for many small ones keeps the document's frame
    // bookkeeping short).
    QList<QList<Part>> tables;
    QString html;
    QStringList pictures;
    bool outerOpen = false;
    int outerRows = 0;
    const int wanted = m_rowsAppended + std::max(rows, 1);
    while (!atEnd() && m_rowsAppended < wanted) {
        const ReportSection &section = m_content.sections.at(m_section);
        if (section.kind == ReportSection::Kind::ItemTable) {
            if (outerOpen)
                html += tableClosing;
            outerOpen = false;
            tables.append(QList<Part>());
            appendItemRows(section, wanted - m_rowsAppended, &html, &tables.last());
            continue;
        }
        if (!outerOpen) {
            html += outerOpening;
            outerOpen = true;
            outerRows = 0;
            tables.append(QList<Part>());
        }
        if (section.isOuterRow()) {
            html += section.rows.constFirst();
            tables.last().append({nullptr, m_section, 0, false, outerRows});
        } else {
            html += QLatin1String("<tr><td>");
            html += nestedOpening;
            for (const QString &row : section.rows)
                html += row;
            html += tableClosing;
            html += QLatin1String("</td></tr>");
            tables.last().append({nullptr, m_section, 0, false, -1});
        }
        ++outerRows;
        pictures << section.picturePaths;
        m_rowsAppended += sectionRows(section);
        ++m_section;
    }
    if (outerOpen)
        html += tableClosing;
    if (html.isEmpty())
        return;
    addReportPictures(m_document, pictures, m_pictures);

    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    const qsizetype known = m_document->rootFrame()->childFrames().size();
    cursor.insertHtml(html);
    const QList<QTextFrame *> frames = m_document->rootFrame()->childFrames();
    for (qsizetype i = 0; i < tables.size() && known + i < frames.size(); ++i) {
        QTextFrame *table = frames.at(known + i);
        const QList<QTextFrame *> nested = table->childFrames();
        qsizetype next = 0;
        for (Part part : std::as_const(tables.at(i))) {
            const bool own = part.outerRow >= 0 || m_content.sections.at(part.section).kind ==
                                                       ReportSection::Kind::ItemTable;
            part.frame = own ? table : nested.value(next++);
            m_parts << part;
        }
    }
}
