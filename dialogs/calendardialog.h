#pragma once

#include <QDialog>

class Item;
class QCalendarWidget;

// A month calendar that writes the first newly selected day into the item's
// date acquired and closes.
class CalendarDialog : public QDialog
{
    Q_OBJECT

public:
    CalendarDialog(QWidget *parent, Qt::WindowFlags flags);

    void setItem(Item *item);

private slots:
    void on_dateCalendarWidget_selectionChanged();

private:
    QCalendarWidget *dateCalendarWidget;
    Item *item = nullptr;
};
