/*
 * Builds the whole report as one HTML string: each section from reportContent becomes an inner
 * table in its own row of one full-width outer table, except outer rows, which are copied as they
 * are.
 */
#include "reports/reporthtml.h"

#include "reports/reportsections.h"

#include <QLatin1String>

QString buildReport(InventoryStore *store, const QString &reportId, const QDate &reportDate)
{
    const ReportContent content = reportContent(store, reportId, reportDate);
    if (content.title.isEmpty())
        return QString();
    // The reserve is an estimate: 256, plus 512 and 160 per cells entry for each section, plus
    // every row's length; one section with 10 cells and 300 characters of rows gives 2668.
    qsizetype size = 256;
    for (const ReportSection &section : content.sections) {
        size += 512 + 160 * section.cells.size();
        for (const QString &row : section.rows)
            size += row.size();
    }
    QString html;
    html.reserve(size);
    html += QLatin1String("<html><head><title>");
    html += content.title;
    html += QLatin1String("</title></head><body><center><table width='100%'>");
    for (qsizetype i = 0; i < content.sections.size(); ++i) {
        const ReportSection &section = content.sections.at(i);
        if (section.isOuterRow()) {
            html += section.rows.constFirst();
            continue;
        }
        html += QLatin1String("<tr><td><table width='100%' cellspacing='0' cellpadding='2'>");
        if (section.kind == ReportSection::Kind::ItemTable) {
            html += section.headerRow();
            for (int row = 0; row < section.cells.size(); ++row)
                html += section.itemRow(row);
        }
        if (section.kind == ReportSection::Kind::ItemBlock)
            html += section.blockRows();
        for (const QString &row : section.rows)
            html += row;
        // The list reports leave their item table open: the closing ends the row.
        if (!content.endsInsideTable || i + 1 < content.sections.size())
            html += QLatin1String("</table></td></tr>");
    }
    // When endsInsideTable is set, the last inner table stays open, and only its outer cell and
    // row are closed here.
    if (content.endsInsideTable)
        html += QLatin1String("</td></tr>");
    html += QLatin1String("</table></center></body></html>");
    return html;
}
