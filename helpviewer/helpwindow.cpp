/*
 * Main window of the help viewer: a page list filled from the profile beside a text browser, with
 * back, forward, home and a find bar. Pages open through showPage, which falls back to the
 * profile's start page. When the browser's source changes, the list selection and the window title
 * follow it. The find actions and the find bar share one find routine that wraps around the
 * document, and an event filter keeps Escape in the find field from closing the window.
 */
#include "helpviewer/helpwindow.h"

#include "ui_helpwindow.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStyle>
#include <QTextCursor>

namespace {
// Item data role holding each list entry's absolute page path.
const int pathRole = Qt::UserRole;
}

HelpWindow::HelpWindow(const HelpProfile &profile, QWidget *parent)
    : QMainWindow(parent), ui(new Ui::HelpWindowClass), m_profile(profile)
{
    ui->setupUi(this);
    ui->actionBack->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    ui->actionForward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    ui->actionHome->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    // The browser column takes the extra width on resize; the initial widths are 220 and 680
    // pixels.
    ui->splitter->setStretchFactor(1, 1);
    ui->splitter->setSizes({220, 680});
    // Back and forward enable and disable themselves from the browser's history.
    connect(ui->helpTextBrowser, &QTextBrowser::backwardAvailable, ui->actionBack,
            &QAction::setEnabled);
    connect(ui->helpTextBrowser, &QTextBrowser::forwardAvailable, ui->actionForward,
            &QAction::setEnabled);
    setUpShortcuts();
    ui->findBar->hide();
    // The filter sees Escape in the find field before the window's Escape shortcut can close the
    // window.
    ui->findLineEdit->installEventFilter(this);
    setWindowTitle(m_profile.title());
    fillPageList();
}

HelpWindow::~HelpWindow()
{
    delete ui;
}

void HelpWindow::showPage(const QString &page)
{
    // A page that is not there (an old link, a moved file) shows the start page.
    const QString path = page.isEmpty() || !QFileInfo::exists(page) ? m_profile.startPage() : page;
    // The browser gets a local file URL built from the absolute path, whose local-file form
    // sourceChanged compares with the list entries.
    ui->helpTextBrowser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QUrl HelpWindow::currentPage() const
{
    return ui->helpTextBrowser->source();
}

void HelpWindow::on_actionBack_triggered()
{
    ui->helpTextBrowser->backward();
}

void HelpWindow::on_actionForward_triggered()
{
    ui->helpTextBrowser->forward();
}

void HelpWindow::on_actionHome_triggered()
{
    // An empty page makes showPage use the start page.
    showPage(QString());
}

void HelpWindow::on_pageListWidget_itemClicked(QListWidgetItem *item)
{
    // Clicking and activating both open the page, so mouse and keyboard work alike.
    showPage(item->data(pathRole).toString());
}

void HelpWindow::on_pageListWidget_itemActivated(QListWidgetItem *item)
{
    showPage(item->data(pathRole).toString());
}

void HelpWindow::on_helpTextBrowser_sourceChanged(const QUrl &source)
{
    const QString path = source.toLocalFile();
    for (int row = 0; row < ui->pageListWidget->count(); ++row) {
        QListWidgetItem *item = ui->pageListWidget->item(row);
        // Only an exact path match selects a row; a page missing from the list leaves the
        // selection as it was.
        if (item->data(pathRole).toString() == path) {
            ui->pageListWidget->setCurrentItem(item);
            break;
        }
    }
    const QString pageTitle = ui->helpTextBrowser->documentTitle();
    // Example: page title Searching and profile title Help give "Searching - Help".
    setWindowTitle(pageTitle.isEmpty() ? m_profile.title()
                                       : pageTitle + QStringLiteral(" - ") + m_profile.title());
}

void HelpWindow::setUpShortcuts()
{
    // The platform's keys, and the keys every desktop knows besides.
    const auto keys = [](QKeySequence::StandardKey standard, const QList<QKeySequence> &always) {
        // The platform bindings come first, so the first shortcut, which menus show, is the
        // platform's own.
        QList<QKeySequence> all = QKeySequence::keyBindings(standard);
        for (const QKeySequence &key : always) {
            if (!all.contains(key))
                all << key;
        }
        return all;
    };
    ui->actionBack->setShortcuts(keys(QKeySequence::Back, {QKeySequence(Qt::ALT | Qt::Key_Left)}));
    ui->actionForward->setShortcuts(
        keys(QKeySequence::Forward, {QKeySequence(Qt::ALT | Qt::Key_Right)}));
    // Home has no standard key, so Alt+Home is set alone.
    ui->actionHome->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    ui->actionFind->setShortcuts(keys(QKeySequence::Find, {QKeySequence(Qt::CTRL | Qt::Key_F)}));
    ui->actionFindNext->setShortcuts(keys(QKeySequence::FindNext, {QKeySequence(Qt::Key_F3)}));
    ui->actionFindPrevious->setShortcuts(
        keys(QKeySequence::FindPrevious, {QKeySequence(Qt::SHIFT | Qt::Key_F3)}));
    ui->actionClose->setShortcuts(keys(
        QKeySequence::Close, {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}));
    // Not in a menu or on the tool bar: the window carries them for their keys.
    addActions({ui->actionFind, ui->actionFindNext, ui->actionFindPrevious, ui->actionClose});
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Escape in the find bar closes the bar, not the window.
    if (watched == ui->findLineEdit &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        // Accepting ShortcutOverride makes Escape arrive as a key press instead of triggering
        // Close, and the bar hides only on that key press, so it happens once.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            hideFindBar();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void HelpWindow::on_actionFind_triggered()
{
    ui->findBar->show();
    ui->findLineEdit->setFocus(Qt::ShortcutFocusReason);
    ui->findLineEdit->selectAll();
}

void HelpWindow::on_actionFindNext_triggered()
{
    // With nothing to search for, the next and previous keys open the find bar instead.
    if (ui->findLineEdit->text().isEmpty())
        on_actionFind_triggered();
    else
        find({});
}

void HelpWindow::on_actionFindPrevious_triggered()
{
    if (ui->findLineEdit->text().isEmpty())
        on_actionFind_triggered();
    else
        find(QTextDocument::FindBackward);
}

void HelpWindow::on_actionClose_triggered()
{
    close();
}

void HelpWindow::on_findLineEdit_textEdited(const QString &)
{
    // While typing, the match grows in place.
    find({}, true);
}

void HelpWindow::on_findLineEdit_returnPressed()
{
    find({});
}

void HelpWindow::on_findNextButton_clicked()
{
    find({});
}

void HelpWindow::on_findPreviousButton_clicked()
{
    find(QTextDocument::FindBackward);
}

void HelpWindow::on_findCloseButton_clicked()
{
    hideFindBar();
}

bool HelpWindow::find(QTextDocument::FindFlags flags, bool fromSelectionStart)
{
    QTextBrowser *browser = ui->helpTextBrowser;
    const QString text = ui->findLineEdit->text();
    QTextCursor cursor = browser->textCursor();
    if (fromSelectionStart) {
        // Collapsing to the start of the selection lets a longer text match again at the same
        // place, as from "he" to "hel".
        cursor.setPosition(cursor.selectionStart());
        browser->setTextCursor(cursor);
    }
    // An empty search text counts as found, so the Not found label clears.
    bool found = text.isEmpty() || browser->find(text, flags);
    if (!found) {
        // Wraps around by restarting at the start, or at the end when searching backward; on a
        // second miss the old cursor is restored so the view does not jump.
        QTextCursor end(browser->document());
        end.movePosition(flags.testFlag(QTextDocument::FindBackward) ? QTextCursor::End
                                                                     : QTextCursor::Start);
        browser->setTextCursor(end);
        found = browser->find(text, flags);
        if (!found)
            browser->setTextCursor(cursor);
    }
    ui->findStatusLabel->setText(found ? QString() : tr("Not found"));
    return found;
}

void HelpWindow::hideFindBar()
{
    ui->findBar->hide();
    ui->findStatusLabel->clear();
    // Focus returns to the page so the keys move through it again.
    ui->helpTextBrowser->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::fillPageList()
{
    for (const HelpPage &page : m_profile.pages()) {
        // Passing the list as parent hands it ownership and appends the entries in the profile's
        // order.
        auto *item = new QListWidgetItem(page.title, ui->pageListWidget);
        item->setData(pathRole, page.path);
    }
}
