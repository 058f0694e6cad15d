#pragma once

#include <QString>

class QMainWindow;
class QTreeView;
class QWidget;

// The arrangement of the main window and the report dialog as the user left
// it: restored at the next start, saved when they close.
namespace WindowState {

// Sizes and state of window and of its splitters, and the sort of list;
// without saved values the list sorts by its first column, A to Z. False
// when no window size was restored.
bool restore(QMainWindow *window, QTreeView *list);
void save(const QMainWindow *window, const QTreeView *list);
// The size of a dialog; false when none was saved (or it lies off every screen).
bool restoreDialog(QWidget *dialog, const QString &name);
void saveDialog(const QWidget *dialog, const QString &name);

} // namespace WindowState
