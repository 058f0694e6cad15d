#include "reports/reportprintjob.h"

#include "reports/reportdocumentbuilder.h"
#include "reports/reportsections.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <limits>

namespace {

// Rows laid out per step between two progress reports, and per segment.
constexpr int rowsPerStep = 500;
constexpr int rowsPerSegment = 2000;

// Where each row of a table starts: the cells' text sits the same distance
// below the row's top in every row.
QList<double> rowTops(const QTextTable *table, const QAbstractTextDocumentLayout *layout,
                      double tableTop)
{
    QList<double> tops;
    const double firstText =
        layout->blockBoundingRect(table->cellAt(0, 0).firstCursorPosition().block()).top();
    const double inset = std::max(0.0, firstText - tableTop);
    for (int row = 0; row < table->rows(); ++row) {
        const double text =
            layout->blockBoundingRect(table->cellAt(row, 0).firstCursorPosition().block()).top();
        tops << (row == 0 ? tableTop : std::max(tops.constLast(), text - inset));
    }
    return tops;
}

} // namespace

ReportPrintJob::ReportPrintJob(InventoryStore *store, const QString &reportId,
                               const QDate &reportDate, ReportPictureCache *pictures)
    : m_store(store), m_reportId(reportId), m_reportDate(reportDate), m_pictures(pictures)
{
}

bool ReportPrintJob::report(int rowCount) const
{
    // Laying a row out counts as much as printing it.
    return !m_progress || m_progress(m_laidOut + m_painted, 2 * rowCount);
}

bool ReportPrintJob::print(QPrinter *printer)
{
    // The margins and page numbers of the toolkit's own document printing.
    m_margin = 2.0 / 2.54 * printer->logicalDpiY();
    const ReportContent content = reportContent(m_store, m_reportId, m_reportDate);
    if (!content.title.isEmpty())
        m_runningLine = content.title + QStringLiteral(", ") + content.reportDate;
    Pages pages(printer);
    int section = 0;
    int row = 0;
    bool done = false;
    while (!done) {
        if (!printSegment(printer, content, &section, &row, &done, &pages))
            return pages.cancel();
    }
    return pages.finish();
}

bool ReportPrintJob::printSegment(QPrinter *printer, const ReportContent &content, int *section,
                                  int *row, bool *done, Pages *pages)
{
    // The report is laid out and painted a segment at a time, so that a long
    // report never stands in memory twice over, beside the one on screen.
    const double bodyHeight = printer->height() - 2 * m_margin;
    QTextDocument document;
    document.documentLayout()->setPaintDevice(printer);
    document.setTextWidth(printer->width() - 2 * m_margin);
    ReportDocumentBuilder builder(&document, content, m_pictures);
    builder.startAt(*section, *row);
    const int start = builder.rowsAppended();
    const int total = builder.rowCount();
    QList<ReportUnit> segmentUnits;
    QList<QPair<int, int>> origins;
    QList<ReportPage> segmentPages;
    int keep = 0;
    for (;;) {
        builder.append(rowsPerStep);
        m_laidOut = std::max(m_laidOut, builder.rowsAppended());
        if (!report(total))
            return false;
        if (!builder.atEnd() && builder.rowsAppended() - start < rowsPerSegment)
            continue;
        segmentUnits = units(document, builder, &origins);
        segmentPages = paginateReport(segmentUnits, bodyHeight);
        keep = int(segmentPages.size());
        if (builder.atEnd())
            break;
        // The last page may go on in the next segment: it is laid out again
        // there, with whole slices of a unit taller than a page.
        keep = int(segmentPages.size()) - 1;
        while (keep > 0 && segmentPages.at(keep - 1).first == segmentPages.at(keep).first)
            --keep;
        if (keep > 0)
            break;
    }
    *done = builder.atEnd() && keep == segmentPages.size();
    if (!*done) {
        *section = origins.at(segmentPages.at(keep).first).first;
        *row = origins.at(segmentPages.at(keep).first).second;
    }
    for (int page = 0; page < keep; ++page) {
        if (!pages->paint(document, segmentUnits, segmentPages.at(page), this))
            return false;
        const QPair<int, int> next = page + 1 < segmentPages.size()
                                         ? origins.at(segmentPages.at(page + 1).first)
                                         : QPair<int, int>(int(content.sections.size()), 0);
        m_painted = std::max(m_painted, builder.rowIndex(next.first, next.second));
        if (!report(total))
            return false;
    }
    return true;
}

QList<ReportUnit> ReportPrintJob::units(const QTextDocument &document,
                                        const ReportDocumentBuilder &builder,
                                        QList<QPair<int, int>> *origins) const
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    QList<ReportUnit> units;
    origins->clear();
    QList<int> headers(builder.content().sections.size(), -1);
    for (const ReportDocumentBuilder::Part &part : builder.parts()) {
        const ReportSection &section = builder.content().sections.at(part.section);
        const QRectF box = part.table
                               ? layout->frameBoundingRect(part.table)
                               : layout->blockBoundingRect(document.findBlock(part.position));
        if (part.isHeader) {
            // Column titles stay with the first row below them.
            headers[part.section] = int(units.size());
            units.append({box.top(), box.bottom(), true, -1});
            origins->append({part.section, part.row});
            continue;
        }
        if (section.kind != ReportSection::Kind::ItemTable) {
            // A group's summary stays with its column titles, an item's block
            // with the separator below it.
            const bool keep = section.kind == ReportSection::Kind::GroupSummary ||
                              section.kind == ReportSection::Kind::ItemBlock;
            units.append(
                {box.top(), box.bottom(), keep, -1, section.kind == ReportSection::Kind::GroupEnd});
            origins->append({part.section, 0});
            continue;
        }
        const auto *table = qobject_cast<const QTextTable *>(part.table);
        if (!table) {
            units.append({box.top(), box.bottom(), false, headers.at(part.section)});
            origins->append({part.section, part.row});
            continue;
        }
        const QList<double> tops = rowTops(table, layout, box.top());
        for (int row = 0; row < tops.size(); ++row) {
            const double bottom = row + 1 < tops.size() ? tops.at(row + 1) : box.bottom();
            units.append({tops.at(row), bottom, false, headers.at(part.section)});
            origins->append({part.section, part.row + row});
        }
    }
    return units;
}

void ReportPrintJob::paintSlice(QPainter *painter, const QTextDocument &document,
                                const QList<ReportUnit> &units, int first, int last, double top,
                                double bottom, double y) const
{
    painter->save();
    painter->translate(m_margin, y - top);
    const QRectF slice(0, top, document.textWidth(), bottom - top);
    painter->setClipRect(slice);
    // The layout draws every row that touches the clip, and a PDF keeps the
    // text of a clipped row: the rows beside the slice must not be drawn at
    // all. A table row reaches a little into the paragraphs around it (its
    // cell padding), so what is drawn stops short of the units beside the slice.
    const double drawTop = first > 0 ? std::max(top, units.at(first - 1).bottom) : top;
    const double drawBottom =
        last + 1 < units.size() ? std::min(bottom, units.at(last + 1).top) : bottom;
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = drawBottom - drawTop > 2
                       ? QRectF(0, drawTop + 1, document.textWidth(), drawBottom - drawTop - 2)
                       : slice;
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

ReportPrintJob::Pages::Pages(QPrinter *printer) : m_printer(printer)
{
    m_from = printer->fromPage() > 0 ? printer->fromPage() : 1;
    m_to = printer->toPage() > 0 ? printer->toPage() : std::numeric_limits<int>::max();
}

bool ReportPrintJob::Pages::begin(const QFont &font)
{
    // The printer starts (and a PDF file is begun) with the first page painted.
    if (m_painter.isActive())
        return m_printer->newPage();
    if (!m_painter.begin(m_printer))
        return false;
    m_font = font;
    m_smallFont = font;
    if (m_smallFont.pointSizeF() > 0)
        m_smallFont.setPointSizeF(m_smallFont.pointSizeF() * 0.8);
    else
        m_smallFont.setPixelSize(std::max(1, m_smallFont.pixelSize() * 4 / 5));
    return true;
}

bool ReportPrintJob::Pages::paint(const QTextDocument &document, const QList<ReportUnit> &units,
                                  const ReportPage &page, const ReportPrintJob *job)
{
    ++m_number;
    if (m_number < m_from || m_number > m_to)
        return true;
    if (!begin(document.defaultFont()))
        return false;
    double y = job->m_margin;
    if (page.header >= 0) {
        const ReportUnit &header = units.at(page.header);
        job->paintSlice(&m_painter, document, units, page.header, page.header, header.top,
                        header.bottom, y);
        y += header.bottom - header.top;
    }
    job->paintSlice(&m_painter, document, units, page.first, page.last, page.top, page.bottom, y);
    if (m_number > 1 && !job->m_runningLine.isEmpty()) {
        // A loose page says which report it belongs to.
        m_painter.setFont(m_smallFont);
        const QFontMetricsF small(m_smallFont, m_printer);
        m_painter.drawText(QPointF(job->m_margin, job->m_margin - small.descent() -
                                                      5.0 * m_printer->logicalDpiY() / 72.0),
                           job->m_runningLine);
    }
    paintNumber(job->m_margin);
    return true;
}

void ReportPrintJob::Pages::paintNumber(double margin)
{
    m_painter.setFont(m_font);
    const QFontMetricsF metrics(m_font, m_printer);
    const QString number = QString::number(m_number);
    m_painter.drawText(QPointF(m_printer->width() - margin - metrics.horizontalAdvance(number),
                               m_printer->height() - margin + metrics.ascent() +
                                   5.0 * m_printer->logicalDpiY() / 72.0),
                       number);
}

bool ReportPrintJob::Pages::finish()
{
    // An empty report still gives one page with its number.
    if (m_number == 0 && m_from <= 1) {
        m_number = 1;
        if (!begin(QTextDocument().defaultFont()))
            return false;
        paintNumber(2.0 / 2.54 * m_printer->logicalDpiY());
    }
    if (m_painter.isActive())
        m_painter.end();
    return true;
}

bool ReportPrintJob::Pages::cancel()
{
    if (m_painter.isActive()) {
        m_printer->abort();
        m_painter.end();
        if (m_printer->outputFormat() == QPrinter::PdfFormat &&
            !m_printer->outputFileName().isEmpty())
            QFile::remove(m_printer->outputFileName());
    }
    return false;
}
