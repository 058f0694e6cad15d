#pragma once

class QCalendarWidget;

namespace CalendarClicks {

// Clicks the cell of the given day of the month the calendar shows; false
// when there is no such cell.
bool clickDay(QCalendarWidget *calendar, int day);

} // namespace CalendarClicks
