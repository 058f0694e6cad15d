/*
 * Finds the calendar's internal table view by its object name and clicks the centre of the first
 * cell, in row order, whose number equals day.
 */
#include "calendarclicks.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

namespace CalendarClicks {

bool clickDay(QCalendarWidget *calendar, int day)
{
    auto *view = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    if (!view)
        return false;
    // Row 0 holds the day names and column 0 the week numbers.
    for (int row = 1; row < view->model()->rowCount(); ++row) {
        for (int column = 1; column < view->model()->columnCount(); ++column) {
            const QModelIndex index = view->model()->index(row, column);
            // Only the cell's number is compared, so the first match in reading order is the one
            // clicked.
            if (index.data().toInt() != day)
                continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(index).center());
            return true;
        }
    }
    return false;
}

} // namespace CalendarClicks
