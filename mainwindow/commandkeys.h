#pragma once

#include <functional>

class QAbstractItemView;
class QWidget;

// The keys of the window's commands: the platform's standard keys where
// there are some, the program's own elsewhere, and tool tips that name them.
namespace CommandKeys {

// Gives every command action below window its key, found by object name;
// commands the window does not have are passed over.
void assign(QWidget *window);
// Tool tips of the form "Open (Ctrl+O)" for the actions of window's tool bars.
void nameKeysInToolTips(QWidget *window);
// Enter (Return) in view runs edit, Delete runs remove, while view has the
// focus: the same keys mean one thing in each list.
void bindRowKeys(QWidget *view, const std::function<void()> &edit,
                 const std::function<void()> &remove);
// Shift+F10 and the Menu key open view's context menu at its current row.
void bindContextMenuKeys(QAbstractItemView *view);

} // namespace CommandKeys
