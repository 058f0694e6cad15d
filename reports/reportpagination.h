#pragma once

#include <QList>

// A piece of a laid-out report that a page end must not cut: a table row, an
// item's block, a summary. Positions are the document's, top to bottom.
struct ReportUnit
{
    double top = 0;
    double bottom = 0;
    // The next unit goes on the same page as this one.
    bool keepWithNext = false;
    // The unit holding the column titles to repeat above this unit when a
    // page begins with it; -1 for none.
    int header = -1;
    // Shows nothing (the blank lines after a group): it never begins a page,
    // so where it does not fit at the foot of one, it is left out.
    bool blank = false;
};

// A page: the slice of the document from top to bottom, below the column
// titles of header (-1 for none).
struct ReportPage
{
    double top = 0;
    double bottom = 0;
    int header = -1;
    // The units the page begins and ends with (or a slice of, both the same).
    int first = 0;
    int last = 0;
};

// Cuts the units into pages of the given height. Page ends fall between units,
// before a run of units that keep together where the run fits a page; a unit
// taller than a page is cut into page-high slices. Blank units at the top of
// a page are skipped, so that every page holds something to read.
QList<ReportPage> paginateReport(const QList<ReportUnit> &units, double pageHeight);
