/*
 * Cuts units into pages greedily: starting from the next non-blank unit, a page takes units while
 * they fit below the repeated column titles.
 */
#include "reports/reportpagination.h"

#include <algorithm>
#include <cmath>

QList<ReportPage> paginateReport(const QList<ReportUnit> &units, double pageHeight)
{
    QList<ReportPage> pages;
    const int count = int(units.size());
    int first = 0;
    for (;;) {
        while (first < count && units.at(first).blank)
            ++first;
        if (first == count)
            break;
        const ReportUnit &start = units.at(first);
        const int header = start.header;
        const double room =
            pageHeight - (header >= 0 ? units.at(header).bottom - units.at(header).top : 0.0);
        int end = first;
        while (end < count && units.at(end).bottom - start.top <= room)
            ++end;
        if (end == first) {
            // Taller than a page: page-high slices of it alone.
            const double step = std::max(room, 1.0);
            // A unit 250 high with room 100 gives three slices, the last one 50 high; room below 1
            // counts as 1, so the count stays finite.
            const int slices = int(std::ceil((start.bottom - start.top) / step));
            for (int slice = 0; slice < slices; ++slice) {
                const double top = start.top + slice * step;
                pages.append({top, std::min(top + step, start.bottom), header, first, first});
            }
            ++first;
            continue;
        }
        if (end < count) {
            // Pulls the page end back before the run of keepWithNext units that ends it; where
            // that run reaches back to the page's first unit, the page stays full instead.
            int keep = end;
            while (keep - 1 > first && units.at(keep - 1).keepWithNext)
                --keep;
            if (keep - 1 > first || !units.at(first).keepWithNext)
                end = keep;
        }
        pages.append({start.top, units.at(end - 1).bottom, header, first, end - 1});
        first = end;
    }
    return pages;
}
