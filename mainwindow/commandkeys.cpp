/*
 * Gives a window's actions their keyboard shortcuts by object name, from two tables. One holds
 * platform standard keys with a fallback, the other fixed keys. It also writes tool tips that show
 * each tool bar action's key, and adds widget-local shortcuts for row commands and context menus.
 * Tool tips read the actions' current shortcuts, so nameKeysInToolTips shows only keys set before
 * it runs, for example by assign.
 */
#include "mainwindow/commandkeys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QToolBar>
#include <QWidget>

namespace CommandKeys {

namespace {

struct StandardKey
{
    const char *action;
    QKeySequence::StandardKey key;
    // Where the platform binds no key to it (Quit, on some).
    const char *fallback;
};

struct OwnKey
{
    const char *action;
    const char *key;
};

// Each entry is looked up with findChild, so an action name the window lacks is skipped without
// notice.
const StandardKey standardKeys[] = {
    {"actionNew", QKeySequence::New, "Ctrl+N"},
    {"actionOpen", QKeySequence::Open, "Ctrl+O"},
    {"actionExit", QKeySequence::Quit, "Ctrl+Q"},
    {"actionHelp_Contents", QKeySequence::HelpContents, "F1"},
    {"actionFind", QKeySequence::Find, "Ctrl+F"},
    {"actionUndo", QKeySequence::Undo, "Ctrl+Z"},
};

const OwnKey ownKeys[] = {
    {"actionAddItem", "Ctrl+Shift+N"},   {"actionReports", "Ctrl+R"},
    {"actionAll_Items", "Ctrl+Shift+A"}, {"actionSave_Copy", "Ctrl+Shift+S"},
    {"actionExport_CSV", "Ctrl+E"},
};

void addShortcut(QWidget *view, const QKeySequence &key, const std::function<void()> &run)
{
    // Qt::WidgetShortcut makes the key fire only while view itself has the focus; the shortcut is
    // a child of view and goes away with it.
    auto *shortcut = new QShortcut(key, view, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, view, run);
}

} // namespace

void assign(QWidget *window)
{
    for (const StandardKey &entry : standardKeys) {
        auto *action = window->findChild<QAction *>(QLatin1String(entry.action));
        if (!action)
            continue;
        // keyBindings can return several sequences for one standard key; all are set, and the
        // first becomes the primary shortcut.
        QList<QKeySequence> keys = QKeySequence::keyBindings(entry.key);
        if (keys.isEmpty())
            keys << QKeySequence(QLatin1String(entry.fallback));
        action->setShortcuts(keys);
    }
    for (const OwnKey &entry : ownKeys) {
        if (auto *action = window->findChild<QAction *>(QLatin1String(entry.action)))
            action->setShortcut(QKeySequence(QLatin1String(entry.key)));
    }
}

void nameKeysInToolTips(QWidget *window)
{
    for (const QToolBar *toolBar : window->findChildren<QToolBar *>()) {
        for (QAction *action : toolBar->actions()) {
            // Separators and actions without a key keep whatever tool tip they had.
            if (action->isSeparator() || action->shortcut().isEmpty())
                continue;
            QString name = action->text();
            // Removes mnemonic ampersands and an ellipsis, so "&Open..." with Ctrl+O becomes "Open
            // (Ctrl+O)", with the key written in the platform's native text.
            name.remove(QLatin1Char('&'));
            name.remove(QStringLiteral("..."));
            action->setToolTip(QStringLiteral("%1 (%2)").arg(
                name, action->shortcut().toString(QKeySequence::NativeText)));
        }
    }
}

void bindRowKeys(QWidget *view, const std::function<void()> &edit,
                 const std::function<void()> &remove)
{
    addShortcut(view, QKeySequence(Qt::Key_Return), edit);
    addShortcut(view, QKeySequence(Qt::Key_Enter), edit);
    // QKeySequence::Delete is the platform's standard delete binding, not one fixed key.
    addShortcut(view, QKeySequence(QKeySequence::Delete), remove);
}

void bindContextMenuKeys(QAbstractItemView *view)
{
    const auto open = [view] {
        // With no current index the rectangle is invalid, so the menu is requested at the view's
        // top-left corner, point (0, 0).
        const QRect row = view->visualRect(view->currentIndex());
        emit view->customContextMenuRequested(row.isValid() ? row.center() : QPoint(0, 0));
    };
    addShortcut(view, QKeySequence(Qt::SHIFT | Qt::Key_F10), open);
    addShortcut(view, QKeySequence(Qt::Key_Menu), open);
}

} // namespace CommandKeys
