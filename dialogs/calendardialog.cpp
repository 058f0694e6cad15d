/*
 * A small non-modal calendar window: the constructor names the calendar so Qt's by-name connection
 * reaches the selection slot, setItem points the window at a record and shows its date, and the
 * slot writes the picked day into that record and closes.
 */
#include "dialogs/calendardialog.h"

#include "model/item.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QIcon>
#include <QVBoxLayout>

CalendarDialog::CalendarDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), dateCalendarWidget(new QCalendarWidget(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CalendarDialogClass"));
    setWindowModality(Qt::NonModal);
    resize(233, 150);
    setWindowIcon(QIcon(QStringLiteral(":/Vantoro/Resources/date.png")));
    setWindowTitle(QCoreApplication::translate("CalendarDialogClass", "Select a date"));
    // The by-name connection below finds the calendar through this object name, so it must be set
    // before that call and must match the slot's middle part.
    dateCalendarWidget->setObjectName(QStringLiteral("dateCalendarWidget"));
    dateCalendarWidget->setAccessibleName(windowTitle());
    // The calendar needs room for six week rows and whole day names with the
    // desktop's font; its first size is the smallest it gets.
    dateCalendarWidget->setMinimumSize(dateCalendarWidget->sizeHint().expandedTo(QSize(232, 148)));
    auto *dialogLayout = new QVBoxLayout(this);
    dialogLayout->setObjectName(QStringLiteral("dialogLayout"));
    dialogLayout->setContentsMargins(0, 0, 1, 2);
    dialogLayout->addWidget(dateCalendarWidget);
    // Needs the calendar to exist and be named already; called any earlier, the selection slot
    // would stay unconnected.
    QMetaObject::connectSlotsByName(this);
}

void CalendarDialog::setItem(Item *record)
{
    item = record;
    if (item->dateAcquired().isValid())
        dateCalendarWidget->setSelectedDate(item->dateAcquired());
}

void CalendarDialog::on_dateCalendarWidget_selectionChanged()
{
    // With no record set, the picked day is dropped, but the window still closes.
    if (item)
        item->setDateAcquired(dateCalendarWidget->selectedDate());
    close();
}
