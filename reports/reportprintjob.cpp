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

namespace {

// Rows laid out per step between two progress reports.
constexpr int rowsPerStep = 500;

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

bool ReportPrintJob::report(int done, int total) const
{
    return !m_progress || m_progress(done, total);
}

bool ReportPrintJob::print(QPrinter *printer)
{
    // The margins and page numbers of the toolkit's own document printing.
    m_margin = 2.0 / 2.54 * printer->logicalDpiY();
    const QSizeF page(printer->width(), printer->height());
    QTextDocument document;
    document.documentLayout()->setPaintDevice(printer);
    document.setTextWidth(page.width() - 2 * m_margin);

    ReportDocumentBuilder builder(&document, reportContent(m_store, m_reportId, m_reportDate),
                                  m_pictures);
    if (!builder.content().title.isEmpty())
        m_runningLine =
            builder.content().title + QStringLiteral(", ") + builder.content().reportDate;
    // Laying out counts as much as painting: a guess of the pages until they are known.
    const int total = 2 * builder.rowCount() + 1;
    while (!builder.atEnd()) {
        // Each step costs a pass over the whole document: steps grow with it.
        builder.append(std::max(rowsPerStep, builder.rowsAppended() / 4));
        if (!report(builder.rowsAppended(), total))
            return false;
    }
    const QList<ReportUnit> reportUnits = units(document, builder);
    const QList<ReportPage> pages = paginateReport(reportUnits, page.height() - 2 * m_margin);
    return paintPages(printer, document, reportUnits, pages, builder.rowsAppended(), total);
}

QList<ReportUnit> ReportPrintJob::units(const QTextDocument &document,
                                        const ReportDocumentBuilder &builder) const
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    QList<ReportUnit> units;
    QList<int> headers(builder.content().sections.size(), -1);
    for (const ReportDocumentBuilder::Part &part : builder.parts()) {
        const ReportSection &section = builder.content().sections.at(part.section);
        const auto *table = qobject_cast<const QTextTable *>(part.frame);
        if (part.outerRow >= 0 && table) {
            const QRectF row = layout->blockBoundingRect(
                table->cellAt(part.outerRow, 0).firstCursorPosition().block());
            units.append({row.top(), row.bottom(), false, -1});
            continue;
        }
        const QRectF box = layout->frameBoundingRect(part.frame);
        if (section.kind != ReportSection::Kind::ItemTable || !table) {
            // A group's summary stays with its column titles, an item's block
            // with the separator below it.
            const bool keep = section.kind == ReportSection::Kind::GroupSummary ||
                              section.kind == ReportSection::Kind::ItemBlock;
            units.append({box.top(), box.bottom(), keep, -1});
            continue;
        }
        const QList<double> tops = rowTops(table, layout, box.top());
        for (int row = 0; row < tops.size(); ++row) {
            const double bottom = row + 1 < tops.size() ? tops.at(row + 1) : box.bottom();
            if (part.hasHeader && row == 0) {
                // Column titles stay with the first row below them.
                headers[part.section] = int(units.size());
                units.append({tops.at(row), bottom, true, -1});
            } else {
                units.append({tops.at(row), bottom, false, headers.at(part.section)});
            }
        }
    }
    return units;
}

void ReportPrintJob::paintSlice(QPainter *painter, const QTextDocument &document, double top,
                                double bottom, double y) const
{
    painter->save();
    painter->translate(m_margin, y - top);
    const QRectF slice(0, top, document.textWidth(), bottom - top);
    painter->setClipRect(slice);
    // The layout draws every row that touches the clip, and a PDF keeps the
    // text of a clipped row: the rows beside the slice must not be drawn at all.
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = slice.height() > 2 ? slice.adjusted(0, 1, 0, -1) : slice;
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

bool ReportPrintJob::paintPages(QPrinter *printer, const QTextDocument &document,
                                const QList<ReportUnit> &units, const QList<ReportPage> &pages,
                                int doneBefore, int total) const
{
    const int pageCount = std::max(1, int(pages.size()));
    total = doneBefore + pageCount;
    const int fromPage = printer->fromPage() > 0 ? printer->fromPage() : 1;
    const int toPage = printer->toPage() > 0 ? std::min(printer->toPage(), pageCount) : pageCount;
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    painter.setFont(document.defaultFont());
    const QFontMetricsF metrics(document.defaultFont(), printer);
    QFont smallFont = document.defaultFont();
    if (smallFont.pointSizeF() > 0)
        smallFont.setPointSizeF(smallFont.pointSizeF() * 0.8);
    else
        smallFont.setPixelSize(std::max(1, smallFont.pixelSize() * 4 / 5));
    const QFontMetricsF smallMetrics(smallFont, printer);
    const double pageWidth = printer->width();
    const double pageHeight = printer->height();
    bool cancelled = false;
    for (int number = fromPage; number <= toPage; ++number) {
        if (number > fromPage)
            printer->newPage();
        if (number <= pages.size()) {
            const ReportPage &page = pages.at(number - 1);
            double y = m_margin;
            if (page.header >= 0) {
                const ReportUnit &header = units.at(page.header);
                paintSlice(&painter, document, header.top, header.bottom, y);
                y += header.bottom - header.top;
            }
            paintSlice(&painter, document, page.top, page.bottom, y);
        }
        if (number > 1 && !m_runningLine.isEmpty()) {
            // A loose page says which report it belongs to.
            painter.setFont(smallFont);
            painter.drawText(QPointF(m_margin, m_margin - smallMetrics.descent() -
                                                   5.0 * printer->logicalDpiY() / 72.0),
                             m_runningLine);
            painter.setFont(document.defaultFont());
        }
        const QString numberText = QString::number(number);
        painter.drawText(
            QPointF(pageWidth - m_margin - metrics.horizontalAdvance(numberText),
                    pageHeight - m_margin + metrics.ascent() + 5.0 * printer->logicalDpiY() / 72.0),
            numberText);
        if (!report(doneBefore + number, total)) {
            cancelled = true;
            break;
        }
    }
    if (cancelled)
        printer->abort();
    painter.end();
    if (cancelled && printer->outputFormat() == QPrinter::PdfFormat &&
        !printer->outputFileName().isEmpty())
        QFile::remove(printer->outputFileName());
    return !cancelled;
}
