/*
 * Saves and restores, through UserSettings under keys of the form group/name, the main window's
 * geometry and toolbar/dock state, each splitter's sizes, the list's sort, and a named dialog's
 * geometry. restore reads the geometry first and applies the saved window state only when that
 * geometry landed on a present screen; save writes back the same keys. Splitters are keyed by
 * objectName, so each needs its own distinct name.
 */
#include "mainwindow/windowstate.h"

#include "settings/usersettings.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

namespace WindowState {

namespace {

// A geometry saved on a screen that is gone would put the window where
// nobody can see it.
bool restoreOnScreen(QWidget *widget, const QByteArray &geometry)
{
    // Size and window state are captured first, so a geometry that lands off every screen can be
    // undone.
    const QRect before = widget->geometry();
    const Qt::WindowStates states = widget->windowState();
    if (geometry.isEmpty() || !widget->restoreGeometry(geometry))
        return false;
    // Only the centre point is tested, so a window partly off a screen still counts as visible.
    if (QGuiApplication::screenAt(widget->geometry().center()))
        return true;
    widget->setWindowState(states);
    widget->setGeometry(before);
    return false;
}

// For example, key("mainWindow", "geometry") gives "mainWindow/geometry".
QString key(const QString &group, const QString &name)
{
    return group + QLatin1Char('/') + name;
}

} // namespace

bool restore(QMainWindow *window, QTreeView *list)
{
    const QString group = QStringLiteral("mainWindow");
    const bool sized = restoreOnScreen(
        window, UserSettings::value(key(group, QStringLiteral("geometry"))).toByteArray());
    // The saved toolbar and dock layout is applied only together with a restored window size.
    if (sized)
        window->restoreState(
            UserSettings::value(key(group, QStringLiteral("state"))).toByteArray());
    for (QSplitter *splitter : window->findChildren<QSplitter *>()) {
        const QByteArray sizes =
            UserSettings::value(key(group, splitter->objectName())).toByteArray();
        if (!sizes.isEmpty())
            splitter->restoreState(sizes);
    }
    const QVariant column = UserSettings::value(key(group, QStringLiteral("sortColumn")));
    const QVariant order = UserSettings::value(key(group, QStringLiteral("sortOrder")));
    // A missing column, or one outside the header's count (for example 5 with four columns), falls
    // back to column 0.
    const int sortColumn = column.isValid() ? column.toInt() : 0;
    const bool valid = sortColumn >= 0 && sortColumn < list->header()->count();
    // Any stored order other than Qt::DescendingOrder, including a missing value (toInt gives 0),
    // sorts A to Z.
    list->sortByColumn(valid ? sortColumn : 0, order.toInt() == Qt::DescendingOrder
                                                   ? Qt::DescendingOrder
                                                   : Qt::AscendingOrder);
    return sized;
}

void save(const QMainWindow *window, const QTreeView *list)
{
    const QString group = QStringLiteral("mainWindow");
    UserSettings::setValue(key(group, QStringLiteral("geometry")), window->saveGeometry());
    UserSettings::setValue(key(group, QStringLiteral("state")), window->saveState());
    for (const QSplitter *splitter : window->findChildren<QSplitter *>())
        UserSettings::setValue(key(group, splitter->objectName()), splitter->saveState());
    // If no sort indicator is set, restore treats the stored -1 as out of range and sorts by
    // column 0.
    UserSettings::setValue(key(group, QStringLiteral("sortColumn")),
                           list->header()->sortIndicatorSection());
    UserSettings::setValue(key(group, QStringLiteral("sortOrder")),
                           int(list->header()->sortIndicatorOrder()));
}

// The dialog's name serves as the settings group, giving keys such as name/geometry.
bool restoreDialog(QWidget *dialog, const QString &name)
{
    return restoreOnScreen(
        dialog, UserSettings::value(key(name, QStringLiteral("geometry"))).toByteArray());
}

void saveDialog(const QWidget *dialog, const QString &name)
{
    UserSettings::setValue(key(name, QStringLiteral("geometry")), dialog->saveGeometry());
}

} // namespace WindowState
