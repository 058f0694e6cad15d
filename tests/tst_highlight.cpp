/*
 * Tests that the main window's edit and delete commands act on whichever row is highlighted,
 * however it got there, and that the sections tree and the item list stay in step. Each test
 * writes an inventory file from SQL and records it as the last file in SystemDatabase. It then
 * opens a new Vantoro window and drives it with clicks, keys and triggered actions through the
 * WindowFixture helpers. Dialogs that a command opens are answered by the fixture's answerer,
 * which must be set up with expect or pressButton before the action is triggered. Results are
 * checked in the widgets and, after deletions, in the file itself through sqlite.
 */
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"
#include "treerows.h"
#include "windowfixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace TreeRows;

namespace {

// Electronics holds two items, Furniture one, Empty none; Shed and Porch hold
// none.
const QString fixtureSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Electronics', 0), (2, 'Furniture', 0), (3, 'Empty', 0);\n"
    "INSERT INTO location VALUES (1, 'Kitchen', 0), (2, 'Shed', 0), (3, 'Porch', 0);\n"
    "INSERT INTO item VALUES (1, 'Television', 'Acme', 'T1', 1, 1, 'SN1', '2006-03-07', 1, 100, "
    "'', 0);\n"
    "INSERT INTO item VALUES (2, 'Radio', 'Acme', 'R2', 1, 1, 'SN2', NULL, 2, 20, '', 0);\n"
    "INSERT INTO item VALUES (3, 'Sofa', 'Wood Co', 'S3', 2, 1, '', NULL, 1, 350, '', 0);\n");

// The six Edit and Delete actions, in the order in which enabledCommands reports them.
const QStringList editCommands = {"actionEditItem",     "actionDeleteItem",
                                  "actionEditCategory", "actionDeleteCategory",
                                  "actionEditLocation", "actionDeleteLocation"};

} // namespace

// The commands act on the highlighted row, however it became highlighted, and
// the sections tree and the list never disagree.
class HighlightTest : public WindowFixture
{
    Q_OBJECT

private slots:
    // Each test is bracketed by the fixture's beginTest and endTest, and starts its own window
    // through startWith.
    void init();
    void cleanup();

    void keysChooseSection_data();
    void keysChooseSection();
    void keysChooseItem();
    void deleteActsOnRowReachedByKeys();
    void commandsFollowHighlight();
    void listAndHighlightAfterCommand_data();
    void listAndHighlightAfterCommand();
    void deletedSectionLeavesAllItems();
    void addItemNeedsCategoryAndLocation_data();
    void addItemNeedsCategoryAndLocation();
    void rowKeysRunCommands();
    void menuKeysOpenContextMenu_data();
    void menuKeysOpenContextMenu();

private:
    void startWith(const QString &sql);
    QStringList enabledCommands() const;
    QString highlightedSection() const;
    void pressKeys(const QList<Qt::Key> &keys, QWidget *target);

    // Path of the inventory the current test opened; it is queried with sqlite after deletions.
    QString file;
};

void HighlightTest::init()
{
    beginTest();
}

void HighlightTest::cleanup()
{
    endTest();
}

void HighlightTest::startWith(const QString &sql)
{
    // The window is built with no file argument, so setLastFile beforehand is what points it at
    // this inventory.
    file = TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), sql);
    SystemDatabase().setLastFile(file);
    window = std::make_unique<Vantoro>();
    window->show();
    // Keys reach the widget that has the focus, in the active window.
    window->activateWindow();
    // A failed activation is only logged. Tests that send keys then fail on their own checks.
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the main window was not activated");
}

// Names come out in editCommands order, so the comparisons below rely on that order.
QStringList HighlightTest::enabledCommands() const
{
    QStringList enabled;
    for (const QString &name : editCommands) {
        if (action(name)->isEnabled())
            enabled << name;
    }
    return enabled;
}

QString HighlightTest::highlightedSection() const
{
    const QList<QTreeWidgetItem *> selected = sections()->selectedItems();
    // Empty when nothing in the sections tree is selected; otherwise the text of the first
    // selected row.
    return selected.isEmpty() ? QString() : selected.constFirst()->text(0);
}

// Key presses as the user types them; the list follows once the keys are handled.
void HighlightTest::pressKeys(const QList<Qt::Key> &keys, QWidget *target)
{
    for (const Qt::Key key : keys)
        QTest::keyClick(target, key);
    QCoreApplication::processEvents();
}

void HighlightTest::keysChooseSection_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("listed");

    // The tree reads: Categories, Electronics, Furniture, Empty, Locations,
    // Kitchen, Shed, Porch.
    QTest::newRow("Down") << "Electronics" << QList<Qt::Key>{Qt::Key_Down} << "Furniture"
                          << QStringList{"Sofa"};
    // Up from the first category reaches the Categories header, which lists every item.
    QTest::newRow("Up to the top row")
        << "Electronics" << QList<Qt::Key>{Qt::Key_Up} << "Categories"
        << QStringList{"Radio", "Sofa", "Television"};
    // Two rows down is the Empty category, so the list becomes empty.
    QTest::newRow("Down twice to an empty category")
        << "Electronics" << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down} << "Empty" << QStringList{};
    // End and Page Down both reach Porch, the last row, since the whole tree fits on one page.
    QTest::newRow("End") << "Electronics" << QList<Qt::Key>{Qt::Key_End} << "Porch"
                         << QStringList{};
    QTest::newRow("Home") << "Kitchen" << QList<Qt::Key>{Qt::Key_Home} << "Categories"
                          << QStringList{"Radio", "Sofa", "Television"};
    QTest::newRow("Page Down") << "Electronics" << QList<Qt::Key>{Qt::Key_PageDown} << "Porch"
                               << QStringList{};
    QTest::newRow("Page Up") << "Porch" << QList<Qt::Key>{Qt::Key_PageUp} << "Categories"
                             << QStringList{"Radio", "Sofa", "Television"};
    // Typing K jumps to Kitchen. All three items are there, so all are listed.
    QTest::newRow("typing a name") << "Electronics" << QList<Qt::Key>{Qt::Key_K} << "Kitchen"
                                   << QStringList{"Radio", "Sofa", "Television"};
}

void HighlightTest::keysChooseSection()
{
    QFETCH(QString, clicked);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, chosen);
    QFETCH(QStringList, listed);
    startWith(fixtureSql);
    clickRow(sections(), findRow(sections(), clicked));
    pressKeys(keys, sections());
    QCOMPARE(highlightedSection(), chosen);
    // The list is sorted before the comparison, so only its contents matter, not its order.
    QCOMPARE(sorted(columnTexts(items(), 0)), listed);
}

void HighlightTest::keysChooseItem()
{
    startWith(fixtureSql);
    sections()->setFocus();
    clickRow(items(), items()->topLevelItem(0));
    pressKeys({Qt::Key_Down}, items());
    QTreeWidgetItem *row = items()->currentItem();
    QVERIFY(row && row->isSelected());
    // Down moves to the second row, which becomes current and selected, is shown in the pane, and
    // enables Edit Item.
    QCOMPARE(items()->indexOfTopLevelItem(row), 1);
    QVERIFY(pane()->toPlainText().contains(row->text(0)));
    QVERIFY(action(QStringLiteral("actionEditItem"))->isEnabled());
}

// The rows reached by the keyboard are the ones deleted, never the rows
// clicked before.
void HighlightTest::deleteActsOnRowReachedByKeys()
{
    startWith(fixtureSql);
    clickRow(items(), findRow(items(), QStringLiteral("Sofa")));
    const int sofa = items()->indexOfTopLevelItem(findRow(items(), QStringLiteral("Sofa")));
    // Home or End, whichever leads away from Sofa, so the row reached is never the one that was
    // clicked.
    pressKeys({sofa == 0 ? Qt::Key_End : Qt::Key_Home}, items());
    const QString reached = items()->currentItem()->text(0);
    QVERIFY(reached != QLatin1String("Sofa"));
    action(QStringLiteral("actionDeleteItem"))->trigger();
    QVERIFY(!columnTexts(items(), 0).contains(reached));
    QVERIFY(columnTexts(items(), 0).contains(QStringLiteral("Sofa")));

    // Down from Shed reaches Porch, so Porch is the location deleted, as the file confirms. Shed
    // stays.
    clickRow(sections(), findRow(sections(), QStringLiteral("Shed")));
    pressKeys({Qt::Key_Down}, sections());
    action(QStringLiteral("actionDeleteLocation"))->trigger();
    // topLevelItem(1) is the Locations header.
    QCOMPARE(sorted(childTexts(sections()->topLevelItem(1))), QStringList({"Kitchen", "Shed"}));
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT name FROM location WHERE deleted")),
             QStringLiteral("Porch"));
}

// Each Edit and Delete is enabled only while a row of its kind is highlighted.
void HighlightTest::commandsFollowHighlight()
{
    startWith(fixtureSql);
    // Nothing is highlighted when the window opens, so every command is off.
    QCOMPARE(enabledCommands(), QStringList());

    clickRow(sections(), findRow(sections(), QStringLiteral("Electronics")));
    QCOMPARE(enabledCommands(), QStringList({"actionEditCategory", "actionDeleteCategory"}));
    clickRow(sections(), findRow(sections(), QStringLiteral("Kitchen")));
    QCOMPARE(enabledCommands(), QStringList({"actionEditLocation", "actionDeleteLocation"}));
    // Highlighting an item keeps the section's commands enabled alongside the item's own.
    clickRow(items(), items()->topLevelItem(0));
    QCOMPARE(enabledCommands(), QStringList({"actionEditItem", "actionDeleteItem",
                                             "actionEditLocation", "actionDeleteLocation"}));

    // All Items clears the section highlight, which disables every command, and lists all three
    // items.
    action(QStringLiteral("actionAll_Items"))->trigger();
    QCOMPARE(highlightedSection(), QString());
    QCOMPARE(enabledCommands(), QStringList());
    QCOMPARE(items()->topLevelItemCount(), 3);
}

void HighlightTest::listAndHighlightAfterCommand_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("item edit cancelled")
        << "Electronics"
        << "cancel item edit" << QStringList{"Radio", "Television"};
    QTest::newRow("item saved") << "Electronics"
                                << "save item" << QStringList{"Radio", "Television"};
    QTest::newRow("item deleted") << "Electronics"
                                  << "actionDeleteItem" << QStringList{"Radio"};
    QTest::newRow("category renamed") << "Electronics"
                                      << "rename" << QStringList{"Radio", "Television"};
    QTest::newRow("location added")
        << "Kitchen"
        << "actionAddLocation" << QStringList{"Radio", "Sofa", "Television"};
    // From the Categories header, deleting Television leaves the other two items listed.
    QTest::newRow("top row, item deleted") << "Categories"
                                           << "actionDeleteItem" << QStringList{"Radio", "Sofa"};
}

// After any command the list shows the section shown before, still
// highlighted, with no item chosen and an empty detail pane.
void HighlightTest::listAndHighlightAfterCommand()
{
    QFETCH(QString, section);
    QFETCH(QString, command);
    QFETCH(QStringList, listed);
    startWith(fixtureSql);
    clickRow(sections(), findRow(sections(), section));
    // Television is selected before each command, so item commands act on it.
    clickRow(items(), findRow(items(), QStringLiteral("Television")));

    if (command == QLatin1String("cancel item edit") || command == QLatin1String("save item")) {
        const bool save = command == QLatin1String("save item");
        // Registered before the trigger because the dialog opens while the action runs. For a
        // save, saveButton is clicked with nothing changed; otherwise the dialog is rejected.
        answerer->expect([save](QWidget *dialog) {
            if (save)
                ModalAnswerer::clickLater(dialog->findChild<QPushButton *>("saveButton"));
            else
                ModalAnswerer::rejectLater(dialog);
        });
        action(QStringLiteral("actionEditItem"))->trigger();
    } else if (command == QLatin1String("rename")) {
        answerer->expect([](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("categorynameLineEdit")->setText("Gadgets");
            ModalAnswerer::clickLater(dialog->findChild<QPushButton *>("saveButton"));
        });
        action(QStringLiteral("actionEditCategory"))->trigger();
        // The renamed category is the section that must stay highlighted afterwards.
        section = QStringLiteral("Gadgets");
    } else if (command == QLatin1String("actionAddLocation")) {
        answerer->expect([](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("locationnameLineEdit")->setText("Loft");
            ModalAnswerer::clickLater(dialog->findChild<QPushButton *>("saveButton"));
        });
        action(command)->trigger();
    } else {
        action(command)->trigger();
    }
    QVERIFY(answerer->allAnswered());

    QCOMPARE(highlightedSection(), section);
    QCOMPARE(sorted(columnTexts(items(), 0)), listed);
    QVERIFY(items()->selectedItems().isEmpty());
    QCOMPARE(pane()->toPlainText(), QString());
    QVERIFY(!action(QStringLiteral("actionEditItem"))->isEnabled());
}

void HighlightTest::deletedSectionLeavesAllItems()
{
    startWith(fixtureSql);
    // Empty holds no items, so deleting it is not blocked. Afterwards no section is highlighted,
    // all three items are listed and every command is off.
    clickRow(sections(), findRow(sections(), QStringLiteral("Empty")));
    action(QStringLiteral("actionDeleteCategory"))->trigger();
    QCOMPARE(highlightedSection(), QString());
    QCOMPARE(items()->topLevelItemCount(), 3);
    QCOMPARE(enabledCommands(), QStringList());
}

void HighlightTest::addItemNeedsCategoryAndLocation_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("missing");

    // The message text must name what is missing: both kinds, only locations, or only categories.
    QTest::newRow("neither") << QString() << "categories or locations";
    QTest::newRow("no location") << "INSERT INTO category VALUES (1, 'Books', 0);"
                                 << "no locations";
    QTest::newRow("no category") << "INSERT INTO location VALUES (1, 'Loft', 0);"
                                 << "no categories";
}

void HighlightTest::addItemNeedsCategoryAndLocation()
{
    QFETCH(QString, sql);
    QFETCH(QString, missing);
    startWith(sql);
    // The message box is answered with OK, and the answerer records its title and text.
    answerer->pressButton(QMessageBox::Ok);
    action(QStringLiteral("actionAddItem"))->trigger();
    QVERIFY(answerer->allAnswered());
    QCOMPARE(answerer->titles, QStringList{"Add Item"});
    QVERIFY2(answerer->texts.value(0).contains(missing), qPrintable(answerer->texts.value(0)));
}

// Enter edits and Delete deletes the highlighted row of the list that has the
// focus.
void HighlightTest::rowKeysRunCommands()
{
    startWith(fixtureSql);
    clickRow(items(), findRow(items(), QStringLiteral("Radio")));
    QString edited;
    answerer->expect([&edited](QWidget *dialog) {
        edited = dialog->findChild<QLineEdit *>("itemnameLineEdit")->text();
        ModalAnswerer::rejectLater(dialog);
    });
    items()->setFocus();
    // Return on the focused list opens the item editor for Radio. The answer reads the name field
    // and then rejects the dialog.
    QTest::keyClick(items(), Qt::Key_Return);
    QVERIFY(answerer->allAnswered());
    QCOMPARE(edited, QStringLiteral("Radio"));

    // The window is active again once the dialog has gone.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    clickRow(items(), findRow(items(), QStringLiteral("Radio")));
    items()->setFocus();
    // No answer is prepared, so Delete on the list must remove Radio without any dialog.
    QTest::keyClick(items(), Qt::Key_Delete);
    QVERIFY(!findRow(items(), QStringLiteral("Radio")));

    clickRow(sections(), findRow(sections(), QStringLiteral("Empty")));
    sections()->setFocus();
    // Delete on the sections tree removes the empty category from the tree. The file keeps the row
    // with its deleted flag set.
    QTest::keyClick(sections(), Qt::Key_Delete);
    QVERIFY(!findRow(sections(), QStringLiteral("Empty")));
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT name FROM category WHERE deleted")),
             QStringLiteral("Empty"));
}

void HighlightTest::menuKeysOpenContextMenu_data()
{
    // Key and modifiers are stored as ints in the data table and cast back when the key is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

// The menu opens at the highlighted row with the commands for that row.
void HighlightTest::menuKeysOpenContextMenu()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    startWith(fixtureSql);
    QTreeWidgetItem *row = findRow(sections(), QStringLiteral("Shed"));
    clickRow(sections(), row);
    QStringList entries;
    QPoint shownAt;
    // Queued before the key press, this runs once the menu is open and its event loop is running.
    // It records the entries and position, then closes the menu. If no popup is open, entries
    // stays empty and the comparison below fails.
    QTimer::singleShot(0, this, [&entries, &shownAt] {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        for (const QAction *entry : popup->actions())
            entries << entry->objectName();
        shownAt = popup->pos();
        popup->close();
    });
    sections()->setFocus();
    QTest::keyClick(sections(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Shed is a location, so the menu offers Add Item, Add Location, Edit Location and Delete
    // Location.
    QCOMPARE(entries, QStringList({"actionAddItem", "actionAddLocation", "actionEditLocation",
                                   "actionDeleteLocation"}));
    const QRect rowRect = sections()->visualItemRect(row);
    // The menu must open at the centre of the highlighted row, in screen coordinates.
    QCOMPARE(shownAt, sections()->viewport()->mapToGlobal(rowRect.center()));
}

QTEST_MAIN(HighlightTest)
#include "tst_highlight.moc"
