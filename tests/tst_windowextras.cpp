/*
 * Drives the main window through its context menus and its Help, About and Reports actions, using
 * an inventory with two categories, two locations and two items. Each test builds a fresh window
 * with startWindow, between the fixture's beginTest and endTest. When a file is wanted,
 * startWindow first records an inventory made from fixtureSql as the last file. Right clicks go
 * through contextMenuEntries, which catches the popup with a zero-delay timer. Modal dialogs are
 * handled by the fixture's answerer, from callbacks registered with expect before the action that
 * opens them. cleanup restores PATH, which the help tests change, and checks that no popup is left
 * open.
 */
#include "mainwindow/aboutdialog.h"
#include "mainwindow/assistantclient.h"
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "reports/reportdialog.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"
#include "treerows.h"
#include "windowfixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using TreeRows::clickRow;
using TreeRows::findRow;

namespace {

// Both items carry 1 in their fifth and sixth columns. The data tables expect Electronics and
// Kitchen rows to list both items, and Furniture and Bedroom rows to list none.
const QString fixtureSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Electronics', 0);\n"
    "INSERT INTO category VALUES (2, 'Furniture', 0);\n"
    "INSERT INTO location VALUES (1, 'Kitchen', 0);\n"
    "INSERT INTO location VALUES (2, 'Bedroom', 0);\n"
    "INSERT INTO item VALUES (1, 'Television', 'Acme', 'T1', 1, 1, 'SN1', '2006-03-07', 1, 100, "
    "'', 0);\n"
    "INSERT INTO item VALUES (2, 'Radio', 'Acme', 'R1', 1, 1, 'SN2', '2006-03-07', 1, 20, "
    "'', 0);\n");

// The column-0 texts are sorted so that comparisons do not depend on the tree's current sort
// order.
QStringList rowTexts(QTreeWidget *tree)
{
    return TreeRows::sorted(TreeRows::columnTexts(tree, 0));
}

// The centre of the row with this text, or a point below the last row.
QPoint pointAt(QTreeWidget *tree, const QString &text)
{
    // An empty text picks a point 5 px in from the viewport's left and bottom edges. With only a
    // few rows, a right click there hits no row.
    if (text.isEmpty())
        return QPoint(5, tree->viewport()->height() - 5);
    // visualItemRect is in viewport coordinates, the same ones the context-menu event is built
    // from.
    return tree->visualItemRect(findRow(tree, text)).center();
}

// A context menu is a popup, not a modal widget: a timer started before the
// right click finds it, hands it to onMenu and closes it unless onMenu
// triggered an entry. Returns the object names of the menu's entries and
// whether a menu was shown at all.
QStringList contextMenuEntries(QTreeWidget *tree, QPoint pos, bool *shown,
                               const std::function<void(QMenu *)> &onMenu = {})
{
    QStringList entries;
    *shown = false;
    // A zero-delay single shot fires at the next event-loop pass. That is inside the menu's own
    // loop if the tree blocks while showing it, and otherwise in the processEvents call below.
    QTimer timer;
    timer.setSingleShot(true);
    // The timer lives on this stack frame and is started only here, so the lambda can only run
    // before the function returns. That makes capturing entries by reference sound.
    QObject::connect(&timer, &QTimer::timeout, [&entries, shown, onMenu]() {
        // With no active popup, no menu opened: shown stays false and entries stay empty.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        *shown = true;
        // Object names, not visible texts, are collected, so the expected lists are action names
        // such as actionAddItem.
        for (QAction *entry : menu->actions())
            entries << entry->objectName();
        // A callback must close the menu or trigger an entry itself. Any menu left open would fail
        // the popup check in cleanup.
        if (onMenu)
            onMenu(menu);
        else
            menu->close();
    });
    timer.start(0);
    // These messages are expected only on the offscreen platform, and only when the tree is
    // enabled, the case in which a popup is meant to open.
    if (tree->isEnabled() && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // The headless platform says so of every popup it shows.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
    }
    // The local position and its global mapping must agree, since the tree decides which row is
    // under the pointer from them.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, tree->viewport()->mapToGlobal(pos));
    // The event goes to the viewport, where the tree receives pointer events, and is delivered
    // synchronously.
    QApplication::sendEvent(tree->viewport(), &event);
    // Lets the timer run when no menu opened.
    QCoreApplication::processEvents();
    return entries;
}

} // namespace

// Each slot runs between init and cleanup. The window, answerer and folder come from
// WindowFixture.
class WindowExtrasTest : public WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sectionsMenuFollowsRowUnderPointer_data();
    void sectionsMenuFollowsRowUnderPointer();
    void menuCommandActsOnRightClickedRow_data();
    void menuCommandActsOnRightClickedRow();
    void itemsMenuOffersItemCommands_data();
    void itemsMenuOffersItemCommands();
    void chosenMenuEntryRunsItsCommand();
    void noMenuWithoutFile();
    void helpContentsStartsViewer();
    void missingViewerShowsNothing();
    void aboutShowsVersions();
    void reportsDialogIsModalAndMaximized();

private:
    void startWindow(bool withFile);

    // This is PATH as it was at start-up. It is restored after every test because the help tests
    // replace it.
    QByteArray originalPath;
};

void WindowExtrasTest::initTestCase()
{
    originalPath = qgetenv("PATH");
    // The help client looks beside the running executable first: the stand-in
    // on the search path is only reached if no real viewer sits there.
    QVERIFY(QStandardPaths::findExecutable(QStringLiteral("vantoro-help"),
                                           {QCoreApplication::applicationDirPath()})
                .isEmpty());
}

void WindowExtrasTest::init()
{
    beginTest();
}

void WindowExtrasTest::cleanup()
{
    // PATH is restored before endTest, so a test that failed early still leaves the next test the
    // original search path.
    qputenv("PATH", originalPath);
    endTest();
    // A context menu left open by a failing callback would otherwise carry over into the next
    // test.
    QVERIFY(!QApplication::activePopupWidget());
}

// With withFile, a new inventory is written into the fixture's folder and recorded as the last
// file in SystemDatabase before the window is built, so the window can pick it up on start.
void WindowExtrasTest::startWindow(bool withFile)
{
    if (withFile) {
        SystemDatabase().setLastFile(
            TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), fixtureSql));
    }
    window = std::make_unique<Vantoro>();
    window->show();
    // A failed exposure only warns, so a slow platform does not fail the test at this point.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
}

// The columns are: the row left-clicked first, whether All Items is chosen afterwards, the row
// right-clicked (empty means empty space), the entry names the menu should offer, and the item
// names listed once the menu closes.
void WindowExtrasTest::sectionsMenuFollowsRowUnderPointer_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("thenAllItems");
    QTest::addColumn<QString>("rightClicked");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("itemsShown");

    const QStringList categoryEntries{"actionAddItem", "actionAddCategory", "actionEditCategory",
                                      "actionDeleteCategory"};
    const QStringList locationEntries{"actionAddItem", "actionAddLocation", "actionEditLocation",
                                      "actionDeleteLocation"};
    const QStringList both{"Radio", "Television"};

    // Worked case "category, empty space": Furniture is chosen, then a right click below the rows
    // still offers the four category entries, and the item list stays empty. With no row under the
    // pointer, the menu follows the current choice. After All Items it offers nothing.
    QTest::newRow("nothing chosen, empty space")
        << QString() << false << QString() << QStringList() << both;
    QTest::newRow("nothing chosen, category")
        << QString() << false << "Electronics" << categoryEntries << both;
    QTest::newRow("category, then location")
        << "Electronics" << false << "Bedroom" << locationEntries << QStringList();
    QTest::newRow("location, then category")
        << "Kitchen" << false << "Furniture" << categoryEntries << QStringList();
    QTest::newRow("location, then Categories")
        << "Kitchen" << false << "Categories" << QStringList{"actionAddCategory"} << both;
    QTest::newRow("category, then Locations")
        << "Furniture" << false << "Locations" << QStringList{"actionAddLocation"} << both;
    QTest::newRow("category, empty space")
        << "Furniture" << false << QString() << categoryEntries << QStringList();
    QTest::newRow("location, All Items, empty space")
        << "Bedroom" << true << QString() << QStringList() << both;
}

void WindowExtrasTest::sectionsMenuFollowsRowUnderPointer()
{
    QFETCH(QString, clicked);
    QFETCH(bool, thenAllItems);
    QFETCH(QString, rightClicked);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, itemsShown);
    startWindow(true);
    // The left click happens before the right click, so the data can tell whether the
    // right-clicked row or the chosen one decides the menu.
    if (!clicked.isEmpty())
        clickRow(sections(), findRow(sections(), clicked));
    if (thenAllItems)
        action(QStringLiteral("actionAll_Items"))->trigger();

    // With no section kind the menu still runs, with nothing to choose.
    bool shown = false;
    QCOMPARE(contextMenuEntries(sections(), pointAt(sections(), rightClicked), &shown), entries);
    QVERIFY(shown);
    // The item list is compared after the menu has closed, so it shows whether the right click
    // moved the choice. For example, Electronics then Bedroom leaves an empty list, because
    // Bedroom holds no items.
    QCOMPARE(rowTexts(items()), itemsShown);
}

// clicked is chosen first and rightClicked is the row under the pointer (empty means empty space).
// acted is the row whose editor must open or that must vanish.
void WindowExtrasTest::menuCommandActsOnRightClickedRow_data()
{
    QTest::addColumn<bool>("inItems");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("rightClicked");
    QTest::addColumn<QString>("entry");
    // The name field of the editor that opens; empty for a delete.
    QTest::addColumn<QString>("nameField");
    QTest::addColumn<QString>("acted");

    QTest::newRow("edit category") << false << "Electronics"
                                   << "Furniture"
                                   << "actionEditCategory"
                                   << "categorynameLineEdit"
                                   << "Furniture";
    QTest::newRow("edit location after a category") << false << "Electronics"
                                                    << "Bedroom"
                                                    << "actionEditLocation"
                                                    << "locationnameLineEdit"
                                                    << "Bedroom";
    // The right click lands on empty space, so the editor must open for Electronics, the row
    // chosen before.
    QTest::newRow("edit category chosen before")
        << false << "Electronics" << QString() << "actionEditCategory"
        << "categorynameLineEdit"
        << "Electronics";
    QTest::newRow("delete category") << false << "Electronics"
                                     << "Furniture"
                                     << "actionDeleteCategory" << QString() << "Furniture";
    QTest::newRow("delete location") << false << "Kitchen"
                                     << "Bedroom"
                                     << "actionDeleteLocation" << QString() << "Bedroom";
    QTest::newRow("edit item") << true << "Television"
                               << "Radio"
                               << "actionEditItem"
                               << "itemnameLineEdit"
                               << "Radio";
    QTest::newRow("edit item chosen before")
        << true << "Television" << QString() << "actionEditItem"
        << "itemnameLineEdit"
        << "Television";
    QTest::newRow("delete item") << true << "Television"
                                 << "Radio"
                                 << "actionDeleteItem" << QString() << "Radio";
}

void WindowExtrasTest::menuCommandActsOnRightClickedRow()
{
    QFETCH(bool, inItems);
    QFETCH(QString, clicked);
    QFETCH(QString, rightClicked);
    QFETCH(QString, entry);
    QFETCH(QString, nameField);
    QFETCH(QString, acted);
    startWindow(true);
    // inItems chooses between the item tree and the section tree, and both the left and right
    // clicks go to the same tree.
    QTreeWidget *tree = inItems ? items() : sections();
    clickRow(tree, findRow(tree, clicked));

    QString edited;
    if (!nameField.isEmpty()) {
        // The expectation is registered before the menu runs, because the editor opens from inside
        // the menu callback.
        answerer->expect([&edited, nameField](QWidget *modal) {
            edited = modal->findChild<QLineEdit *>(nameField)->text();
            // The editor is rejected after its name is read, so nothing is saved and the inventory
            // stays as fixtureSql made it.
            ModalAnswerer::rejectLater(modal);
        });
    }
    bool shown = false;
    contextMenuEntries(tree, pointAt(tree, rightClicked), &shown, [entry](QMenu *menu) {
        QAction *chosen = nullptr;
        for (QAction *candidate : menu->actions()) {
            if (candidate->objectName() == entry)
                chosen = candidate;
        }
        // The menu is closed before QFAIL, which records the failure and returns from this
        // callback only, so cleanup does not also find a stray popup.
        if (!chosen) {
            menu->close();
            QFAIL(qPrintable(QStringLiteral("the menu does not offer ") + entry));
        }
        // Making the entry active and pressing Return triggers it the way a keyboard user would,
        // and also closes the menu.
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QVERIFY(shown);
    // For edits this waits until the editor callback has run. For deletes nothing was expected, so
    // it returns at once.
    QVERIFY(answerer->waitAllAnswered());
    if (nameField.isEmpty()) {
        // QTRY polls because the tree may refresh after later event processing. The left-clicked
        // row must remain, showing that the delete hit the right-clicked row rather than the
        // chosen one.
        QTRY_VERIFY(!findRow(tree, acted));
        QVERIFY(findRow(tree, clicked));
    } else {
        // The editor's name field shows which row it was opened for, for example Radio rather than
        // the chosen Television.
        QCOMPARE(edited, acted);
    }
}

// Both rows right-click Television. The test checks that the items menu offers the same three
// entries whether or not the row was chosen first.
void WindowExtrasTest::itemsMenuOffersItemCommands_data()
{
    QTest::addColumn<bool>("rowClicked");
    QTest::newRow("no row") << false;
    QTest::newRow("row clicked") << true;
}

void WindowExtrasTest::itemsMenuOffersItemCommands()
{
    QFETCH(bool, rowClicked);
    startWindow(true);
    // The row is looked up once and its rectangle is also used as the right-click point.
    QTreeWidgetItem *row = findRow(items(), QStringLiteral("Television"));
    if (rowClicked)
        clickRow(items(), row);
    bool shown = false;
    const QStringList entries =
        contextMenuEntries(items(), items()->visualItemRect(row).center(), &shown);
    QVERIFY(shown);
    QCOMPARE(entries, QStringList({"actionAddItem", "actionEditItem", "actionDeleteItem"}));
}

void WindowExtrasTest::chosenMenuEntryRunsItsCommand()
{
    startWindow(true);
    // The point (5, 5) used below lies in this first row. The menu's first entry must then open
    // the category editor that the callback fills in.
    clickRow(sections(), sections()->topLevelItem(0));
    // The callback types a new name and presses Save, so a row named Books should appear in the
    // sections tree.
    answerer->expect([](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("categorynameLineEdit"))
            ->setText(QStringLiteral("Books"));
        ModalAnswerer::clickLater(modal->findChild<QPushButton *>(QStringLiteral("saveButton")));
    });
    bool shown = false;
    contextMenuEntries(sections(), QPoint(5, 5), &shown, [](QMenu *menu) {
        menu->setActiveAction(menu->actions().constFirst());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QVERIFY(shown);
    QVERIFY(answerer->waitAllAnswered());
    // QTRY polls until the saved category shows up, since the tree may update only after further
    // event processing.
    QTRY_VERIFY(findRow(sections(), QStringLiteral("Books")));
}

void WindowExtrasTest::noMenuWithoutFile()
{
    startWindow(false);
    for (QTreeWidget *tree : {sections(), items()}) {
        // shown starts as true, so the check below proves that contextMenuEntries reset it.
        bool shown = true;
        QCOMPARE(contextMenuEntries(tree, QPoint(5, 5), &shown), QStringList());
        QVERIFY(!shown);
    }
}

void WindowExtrasTest::helpContentsStartsViewer()
{
    // bin receives an executable written by TestFiles that logs each call into records.
    QTemporaryDir bin;
    QTemporaryDir records;
    TestFiles::writeStandInViewer(bin.path(), records.path());
    // bin is put before the original entries, joined with ':', so the logging executable is found
    // before anything else of that name.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + originalPath);
    // Help works with no file open.
    startWindow(false);

    action(QStringLiteral("actionHelp_Contents"))->trigger();
    // QTRY polls because the viewer runs as a separate process and its record appears later.
    QTRY_COMPARE(TestFiles::recordedCalls(records.path()).size(), 1);
    const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/help");
    // The viewer must get -profile, the vantoro.adp file in the help folder beside the test
    // executable, and that folder's index page.
    QCOMPARE(TestFiles::readLines(records.path() + QLatin1Char('/') +
                                  TestFiles::recordedCalls(records.path()).first()),
             QStringList({QStringLiteral("-profile"),
                          help + QDir::separator() + QStringLiteral("vantoro.adp"),
                          help + QStringLiteral("/index.html")}));

    // Each Help Contents makes another client; the earlier one stays a child.
    action(QStringLiteral("actionHelp_Contents"))->trigger();
    QTRY_COMPARE(TestFiles::recordedCalls(records.path()).size(), 2);
    // Both clients are counted among the window's children after the second trigger.
    QCOMPARE(window->findChildren<AssistantClient *>().size(), 2);
}

void WindowExtrasTest::missingViewerShowsNothing()
{
    QTemporaryDir emptyBin;
    // PATH now holds only an empty folder, so no viewer can be found anywhere on it.
    qputenv("PATH", QFile::encodeName(emptyBin.path()));
    startWindow(false);
    action(QStringLiteral("actionHelp_Contents"))->trigger();
    // A client object is still created, but no modal error and no other visible top-level window
    // may appear.
    QCOMPARE(window->findChildren<AssistantClient *>().size(), 1);
    QVERIFY(!QApplication::activeModalWidget());
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (widget != window.get())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
    }
}

void WindowExtrasTest::aboutShowsVersions()
{
    startWindow(false);
    QString text;
    bool parentless = false;
    // The callback records the dialog's type, whether it has a parent, and its text, then presses
    // OK.
    answerer->expect([&](QWidget *modal) {
        parentless = qobject_cast<AboutDialog *>(modal) && !modal->parentWidget();
        text = modal->findChild<QTextBrowser *>(QStringLiteral("aboutTextBrowser"))->toPlainText();
        ModalAnswerer::clickLater(modal->findChild<QPushButton *>(QStringLiteral("okButton")));
    });
    action(QStringLiteral("actionAbout_Vantoro"))->trigger();
    // This is checked right after trigger, without waiting.
    QVERIFY(answerer->allAnswered());
    QVERIFY(parentless);
    QVERIFY2(text.contains(QStringLiteral("Vantoro 2.2")), qPrintable(text));
    // qVersion() gives the Qt version the program runs against, and the dialog must show exactly
    // that.
    QVERIFY(text.contains(QStringLiteral("QT Version: ") + QString::fromLatin1(qVersion())));
}

void WindowExtrasTest::reportsDialogIsModalAndMaximized()
{
    startWindow(true);
    bool report = false;
    bool activeModal = false;
    bool maximized = false;
    bool visibleMaximized = false;
    QWidget *parent = nullptr;
    // Everything is captured while the dialog is still open, because pressing Cancel closes it.
    answerer->expect([&](QWidget *modal) {
        report = qobject_cast<ReportDialog *>(modal);
        activeModal = QApplication::activeModalWidget() == modal && modal->isModal();
        // windowState shows the requested state, while isMaximized together with isVisible shows
        // how the dialog is actually displayed.
        maximized = modal->windowState() & Qt::WindowMaximized;
        visibleMaximized = modal->isMaximized() && modal->isVisible();
        parent = modal->parentWidget();
        ModalAnswerer::clickLater(modal->findChild<QPushButton *>(QStringLiteral("cancelButton")));
    });
    action(QStringLiteral("actionReports"))->trigger();
    QVERIFY(answerer->allAnswered());
    QVERIFY(report);
    QVERIFY(activeModal);
    QVERIFY(maximized);
    QVERIFY(visibleMaximized);
    QCOMPARE(parent, window.get());
    // Once Cancel has been pressed, no modal widget may remain active.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(WindowExtrasTest)
#include "tst_windowextras.moc"
