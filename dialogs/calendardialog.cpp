#include "dialogs/calendardialog.h"

#include "model/item.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QIcon>

CalendarDialog::CalendarDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), dateCalendarWidget(new QCalendarWidget(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CalendarDialogClass"));
    setWindowModality(Qt::NonModal);
    resize(233, 150);
    setWindowIcon(QIcon(QStringLiteral(":/Vantoro/Resources/date.png")));
    setWindowTitle(QCoreApplication::translate("CalendarDialogClass", "Select a date"));
    dateCalendarWidget->setObjectName(QStringLiteral("dateCalendarWidget"));
    dateCalendarWidget->setGeometry(0, 0, 232, 148);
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
    if (item)
        item->setDateAcquired(dateCalendarWidget->selectedDate());
    close();
}
