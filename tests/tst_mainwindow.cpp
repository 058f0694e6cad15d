/*
 * Drives the whole main window: start-up with and without a remembered file, the menu and tool bar
 * layout, section filtering, the item list's columns and sort order, the detail pane, and the New,
 * Open and Exit commands with their error paths. Each test writes inventory files into the
 * fixture's temporary folder. It stores one as the last file through SystemDatabase, then builds a
 * fresh Vantoro, which opens that file on start. Answers to dialogs are queued on the answerer
 * before the action that opens them. checkEnabled compares actions, tool bar widgets, menu entries
 * and the three main widgets with the rule in expectedEnabled.
 */
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "shownimage.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"
#include "treerows.h"
#include "windowfixture.h"

#include <QAction>
#include <QHeaderView>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace TreeRows;

namespace {

// The actions checkEnabled requires to exist by object name. Menu entries outside this list, such
// as actionUndo or actionSave_Copy, are still checked through the menu loop.
const QStringList allActions = {
    "actionNew",          "actionOpen",           "actionExit",          "actionAddCategory",
    "actionAddLocation",  "actionAddItem",        "actionEditCategory",  "actionDeleteCategory",
    "actionEditLocation", "actionDeleteLocation", "actionEditItem",      "actionDeleteItem",
    "actionReports",      "actionAll_Items",      "actionHelp_Contents", "actionAbout_Vantoro"};
// Enabled whether or not a file is open.
const QStringList alwaysEnabled = {"actionNew", "actionOpen", "actionExit", "actionHelp_Contents",
                                   "actionAbout_Vantoro"};
// Disabled at start-up even with a file open.
const QStringList needHighlight = {
    "actionEditItem",     "actionDeleteItem",     "actionEditCategory", "actionDeleteCategory",
    "actionEditLocation", "actionDeleteLocation", "actionUndo"};

// Edit and Delete wait for a highlighted row, and none is at opening; Undo
// waits for a delete.
bool expectedEnabled(const QString &action, bool fileOpen)
{
    // Example: actionReports gives true with a file open, since it is not in needHighlight, and
    // false without one, since it is not in alwaysEnabled. actionEditItem gives false in both
    // cases, and actionNew gives true in both.
    return (fileOpen && !needHighlight.contains(action)) || alwaysEnabled.contains(action);
}

// Two categories, two locations, four live items (one with a category that
// was deleted and a location that does not exist) and a deleted item.
const QString fixtureSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Electronics', 0), (2, 'Furniture', 0), (3, 'Old', 1);\n"
    "INSERT INTO location VALUES (1, 'Kitchen', 0), (2, 'Garage', 0);\n"
    "INSERT INTO item VALUES (1, 'Television', 'Acme', 'T1', 1, 1, 'SN1', '2006-03-07', 1, 100, "
    "'', 0);\n"
    "INSERT INTO item VALUES (2, 'Radio', 'Acme', 'R2', 1, 2, 'SN2', NULL, 2, 20, '', 0);\n"
    "INSERT INTO item VALUES (3, 'Chair', 'Wood Co', 'C3', 2, 1, '', NULL, 4, 35.5, '', 0);\n"
    "INSERT INTO item VALUES (4, 'Lamp', 'Bright', 'L4', 3, 9, '', NULL, 1, 9.99, '', 0);\n"
    "INSERT INTO item VALUES (5, 'Lost', 'X', '', 1, 2, '', NULL, 1, 1, '', 1);\n");

} // namespace

class MainWindowTest : public WindowFixture
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this static initMain before it creates the application, which is the only
    // point where the attribute takes effect. Non-native file dialogs are Qt widgets that the
    // answerer can reach.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void init();
    void cleanup();

    void startsEmptyAndDisabled();
    void menuBarAndToolBarOrder();
    void reopensRememberedFile();
    void recreatesDeletedRememberedFile();
    void invalidRememberedFileStaysDisabled();
    void sectionsFollowIdsAtEveryStart();
    void sectionClicksFilterItems();
    void allItemsRemovesSectionHighlight();
    void itemsCarryIdsAndEmptyReferences();
    void itemValueSortsByText();
    void detailPaneShowsClickedItem();
    void detailPaneFitsPictureIntoPane();
    void newAddsSuffixAndOpensEmptyFile_data();
    void newAddsSuffixAndOpensEmptyFile();
    void newRefusesExistingFile_data();
    void newRefusesExistingFile();
    void cancelledDialogsChangeNothing();
    void openReplacesFile();
    void openInvalidFileKeepsCurrentFile();
    void failedNewShowsCurrentFileAgain();
    void reopeningSpoiledFileLeavesNoFileOpen();
    void exitClosesWindow();

private:
    std::unique_ptr<Vantoro> startWindow();
    QString fixture(const QString &name);
    static void rememberFile(const QString &path);
    static void checkEnabled(Vantoro *window, bool fileOpen);
};

// beginTest gives each test its own fixture state, and endTest tears it down, so no window or
// remembered file carries over.
void MainWindowTest::init()
{
    beginTest();
}

void MainWindowTest::cleanup()
{
    endTest();
}

// A window that is not exposed only raises a warning, so the test's own checks decide the outcome.
std::unique_ptr<Vantoro> MainWindowTest::startWindow()
{
    auto started = std::make_unique<Vantoro>();
    started->show();
    if (!QTest::qWaitForWindowExposed(started.get()))
        qWarning("the main window was not exposed");
    return started;
}

// Writes an inventory at `name` in the temporary folder, filled by fixtureSql, and returns its
// full path.
QString MainWindowTest::fixture(const QString &name)
{
    return TestFiles::makeInventory(folder->filePath(name), fixtureSql);
}

// The next Vantoro constructed reads this path as its last file and opens it at start.
void MainWindowTest::rememberFile(const QString &path)
{
    SystemDatabase systemDatabase;
    systemDatabase.setLastFile(path);
}

// Being a helper, a failed QVERIFY here only returns from this function. QTest still records the
// failure, and the calling test keeps running.
void MainWindowTest::checkEnabled(Vantoro *window, bool fileOpen)
{
    for (const QString &name : allActions) {
        auto *found = window->findChild<QAction *>(name);
        QVERIFY2(found, qPrintable(name));
        const bool expected = expectedEnabled(name, fileOpen);
        QVERIFY2(found->isEnabled() == expected, qPrintable(name));
    }
    // Separators carry no state and are skipped. The filter line edit is a widget action checked
    // under the name actionFind. That name is in neither list, so it must be enabled exactly when
    // a file is open.
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    for (QAction *entry : toolBar->actions()) {
        if (entry->isSeparator())
            continue;
        // The quick filter stands for Edit > Find.
        const QString name =
            toolBar->widgetForAction(entry)->objectName() == QLatin1String("filterLineEdit")
                ? QStringLiteral("actionFind")
                : entry->objectName();
        const bool expected = expectedEnabled(name, fileOpen);
        // The widget the tool bar shows for the action is checked, because that is what the user
        // can press.
        QVERIFY2(toolBar->widgetForAction(entry)->isEnabled() == expected,
                 qPrintable(entry->objectName()));
    }
    // findChildren searches recursively, so every menu under the menu bar is covered.
    for (auto *menu : window->menuBar()->findChildren<QMenu *>()) {
        for (QAction *entry : menu->actions()) {
            if (entry->isSeparator())
                continue;
            const bool expected = expectedEnabled(entry->objectName(), fileOpen);
            QVERIFY2(entry->isEnabled() == expected, qPrintable(entry->objectName()));
        }
    }
    // The three main widgets are enabled exactly when a file is open.
    for (const char *name : {"sectionsTreeWidget", "itemsTreeWidget", "detailTextBrowser"}) {
        QVERIFY2(window->findChild<QWidget *>(QLatin1String(name))->isEnabled() == fileOpen, name);
    }
}

void MainWindowTest::startsEmptyAndDisabled()
{
    window = startWindow();
    // Start-up creates the system database file in the working directory.
    QVERIFY(QFileInfo::exists(QStringLiteral("system.db")));
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1"));
    QCOMPARE(window->objectName(), QStringLiteral("VantoroClass"));
    QVERIFY(!window->windowIcon().isNull());

    QCOMPARE(sections()->topLevelItemCount(), 2);
    QCOMPARE(sections()->topLevelItem(0)->text(0), QStringLiteral("Categories"));
    QCOMPARE(sections()->topLevelItem(1)->text(0), QStringLiteral("Locations"));
    // The top rows carry their section name as user data, equal to their shown text.
    QCOMPARE(sections()->topLevelItem(0)->data(0, Qt::UserRole).toString(),
             QStringLiteral("Categories"));
    QCOMPARE(sections()->topLevelItem(1)->data(0, Qt::UserRole).toString(),
             QStringLiteral("Locations"));
    QCOMPARE(sections()->topLevelItem(0)->childCount(), 0);
    QCOMPARE(sections()->topLevelItem(1)->childCount(), 0);
    QCOMPARE(sections()->headerItem()->text(0), QStringLiteral("Sections"));
    QCOMPARE(items()->topLevelItemCount(), 0);
    QVERIFY(pane()->toPlainText().isEmpty());
    checkEnabled(window.get(), false);
}

void MainWindowTest::menuBarAndToolBarOrder()
{
    window = startWindow();
    QStringList titles;
    for (QAction *entry : window->menuBar()->actions())
        titles << entry->text();
    QCOMPARE(titles,
             QStringList({"&File", "&Edit", "&View", "&Item", "&Category", "&Location", "&Help"}));

    // An empty string marks a separator at that position in the menu.
    const QList<QPair<QString, QStringList>> menus = {
        {"menu_File",
         {"actionNew", "actionOpen", "actionSave_Copy", "actionExport_CSV", "", "actionExit"}},
        {"menu_Edit", {"actionUndo", "", "actionFind"}},
        {"menu_View", {"actionReports", "actionAll_Items"}},
        {"menu_Item", {"actionAddItem", "actionEditItem", "actionDeleteItem"}},
        {"menuCategory", {"actionAddCategory", "actionEditCategory", "actionDeleteCategory"}},
        {"menu_Location", {"actionAddLocation", "actionEditLocation", "actionDeleteLocation"}},
        {"menuHelp", {"actionHelp_Contents", "actionAbout_Vantoro"}},
    };
    for (const auto &menu : menus) {
        QStringList entries;
        for (QAction *entry : window->findChild<QMenu *>(menu.first)->actions())
            entries << (entry->isSeparator() ? QString() : entry->objectName());
        QCOMPARE(entries, menu.second);
    }

    QStringList tools;
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    for (QAction *entry : toolBar->actions())
        tools << entry->text();
    // The last two tool bar entries have no text: the separator at index 8 and the filter widget
    // at index 9.
    QCOMPARE(tools, QStringList({"&New", "&Open", "&Add Item", "&Add Category", "&Add Location",
                                 "&Reports", "&Help Contents", "E&xit", "", ""}));
    QCOMPARE(action(QStringLiteral("actionOpen"))->toolTip(), QStringLiteral("Open (Ctrl+O)"));
    QCOMPARE(action(QStringLiteral("actionAddItem"))->toolTip(),
             QStringLiteral("Add Item (Ctrl+Shift+N)"));
    QVERIFY(toolBar->actions().at(8)->isSeparator());
    QCOMPARE(toolBar->widgetForAction(toolBar->actions().at(9))->objectName(),
             QStringLiteral("filterLineEdit"));

    const QHash<QString, QString> keys = {{"actionNew", "Ctrl+N"},
                                          {"actionOpen", "Ctrl+O"},
                                          {"actionExit", "Ctrl+Q"},
                                          {"actionHelp_Contents", "F1"},
                                          {"actionAddItem", "Ctrl+Shift+N"},
                                          {"actionReports", "Ctrl+R"},
                                          {"actionAll_Items", "Ctrl+Shift+A"}};
    for (const QString &name : allActions) {
        // keys.value returns an empty string for names not in the table, so those actions must
        // have no shortcut.
        QCOMPARE(action(name)->shortcut().toString(QKeySequence::PortableText), keys.value(name));
        // Every listed action has an icon except actionAbout_Vantoro.
        QCOMPARE(action(name)->icon().isNull(), name == QStringLiteral("actionAbout_Vantoro"));
    }
    QStringList headers;
    for (int column = 0; column < items()->columnCount(); ++column)
        headers << items()->headerItem()->text(column);
    QCOMPARE(headers, QStringList({"Name", "Manufacturer", "Category", "Location", "Item Value"}));
    // The value column, index 4, takes the remaining width.
    QCOMPARE(items()->header()->sectionResizeMode(4), QHeaderView::Stretch);
}

// Deleted rows stay hidden: the category 'Old' and the item 'Lost' are not listed. Lamp, whose
// category was deleted, is still listed.
void MainWindowTest::reopensRememberedFile()
{
    const QString path = fixture(QStringLiteral("house.vtro"));
    rememberFile(path);
    window = startWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + path);
    checkEnabled(window.get(), true);
    // The status message stays "Loading data" after the load.
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Loading data"));
    QCOMPARE(sorted(childTexts(sections()->topLevelItem(0))),
             QStringList({"Electronics", "Furniture"}));
    QCOMPARE(sorted(childTexts(sections()->topLevelItem(1))), QStringList({"Garage", "Kitchen"}));
    QVERIFY(sections()->topLevelItem(0)->isExpanded());
    QVERIFY(sections()->topLevelItem(1)->isExpanded());
    QCOMPARE(sorted(columnTexts(items(), 0)),
             QStringList({"Chair", "Lamp", "Radio", "Television"}));
    QCOMPARE(SystemDatabase().lastFile(), path);
}

// A remembered path with no file behind it is created as an empty inventory and opened.
void MainWindowTest::recreatesDeletedRememberedFile()
{
    const QString path = folder->filePath(QStringLiteral("gone.vtro"));
    rememberFile(path);
    window = startWindow();
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + path);
    checkEnabled(window.get(), true);
    QCOMPARE(sections()->topLevelItem(0)->childCount(), 0);
    QCOMPARE(items()->topLevelItemCount(), 0);
}

// A file lacking the imagelocation column is refused with one error box, and the window looks as
// if no file were open.
void MainWindowTest::invalidRememberedFileStaysDisabled()
{
    const QString path = folder->filePath(QStringLiteral("broken.vtro"));
    TestFiles::makeInventory(path, QStringLiteral("ALTER TABLE item DROP COLUMN imagelocation;"));
    rememberFile(path);
    // Queued before the window is built, because the error box appears during start-up.
    answerer->pressButton(QMessageBox::Ok);
    window = startWindow();
    QCOMPARE(answerer->titles, QStringList{QStringLiteral("Vantoro File Error")});
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1"));
    checkEnabled(window.get(), false);
    QCOMPARE(sections()->topLevelItem(0)->childCount(), 0);
    QCOMPARE(items()->topLevelItemCount(), 0);
    // The file stays remembered, so the next start tries it again.
    QCOMPARE(SystemDatabase().lastFile(), path);
}

// Sections are listed by ascending id, whatever the order of names or of
// insertion, and the same at the next start.
void MainWindowTest::sectionsFollowIdsAtEveryStart()
{
    // Expected order by id: Electronics 1, Furniture 2, Books 5, Art 9. Old, with id 3, is deleted
    // and skipped. Locations: Kitchen 1, Garage 2, Porch 4, Attic 7.
    const QString path = fixture(QStringLiteral("house.vtro"));
    TestFiles::sqlite(path, QStringLiteral("INSERT INTO category VALUES (9, 'Art', 0), "
                                           "(5, 'Books', 0); INSERT INTO location VALUES "
                                           "(7, 'Attic', 0), (4, 'Porch', 0);"));
    rememberFile(path);
    for (int start = 0; start < 2; ++start) {
        window = startWindow();
        QCOMPARE(childTexts(sections()->topLevelItem(0)),
                 QStringList({"Electronics", "Furniture", "Books", "Art"}));
        QCOMPARE(childTexts(sections()->topLevelItem(1)),
                 QStringList({"Kitchen", "Garage", "Porch", "Attic"}));
        // Destroys the window so that the second pass starts a new one that reads the same file.
        window.reset();
    }
}

// Electronics, category 1, holds Television and Radio; Lamp's category 3 is deleted. Kitchen,
// location 1, holds Television and Chair. Garage, location 2, holds only Radio, because Lamp's
// location 9 does not exist.
void MainWindowTest::sectionClicksFilterItems()
{
    rememberFile(fixture(QStringLiteral("house.vtro")));
    window = startWindow();

    clickRow(sections(), findRow(sections(), QStringLiteral("Electronics")));
    QCOMPARE(sorted(columnTexts(items(), 0)), QStringList({"Radio", "Television"}));
    clickRow(sections(), findRow(sections(), QStringLiteral("Kitchen")));
    QCOMPARE(sorted(columnTexts(items(), 0)), QStringList({"Chair", "Television"}));
    clickRow(sections(), findRow(sections(), QStringLiteral("Furniture")));
    QCOMPARE(columnTexts(items(), 0), QStringList({"Chair"}));

    const QStringList all = {"Chair", "Lamp", "Radio", "Television"};
    // Clicking a top row such as "Categories" lifts the filter and lists all four items.
    clickRow(sections(), sections()->topLevelItem(0));
    QCOMPARE(sorted(columnTexts(items(), 0)), all);
    clickRow(sections(), findRow(sections(), QStringLiteral("Garage")));
    QCOMPARE(columnTexts(items(), 0), QStringList({"Radio"}));
    clickRow(sections(), sections()->topLevelItem(1));
    QCOMPARE(sorted(columnTexts(items(), 0)), all);
    clickRow(sections(), findRow(sections(), QStringLiteral("Garage")));
    // All Items after a filtered section also restores all four items.
    action(QStringLiteral("actionAll_Items"))->trigger();
    QCOMPARE(sorted(columnTexts(items(), 0)), all);
}

void MainWindowTest::allItemsRemovesSectionHighlight()
{
    rememberFile(fixture(QStringLiteral("house.vtro")));
    window = startWindow();
    clickRow(items(), findRow(items(), QStringLiteral("Radio")));
    QVERIFY(pane()->toPlainText().contains(QStringLiteral("Radio")));

    // A click on a section empties the pane until an item is clicked.
    clickRow(sections(), findRow(sections(), QStringLiteral("Electronics")));
    QVERIFY(pane()->toPlainText().isEmpty());
    clickRow(items(), findRow(items(), QStringLiteral("Radio")));
    QVERIFY(!pane()->toPlainText().isEmpty());
    action(QStringLiteral("actionAll_Items"))->trigger();
    QVERIFY(pane()->toPlainText().isEmpty());
    // All four live items are listed again after All Items.
    QCOMPARE(items()->topLevelItemCount(), 4);
    // No category is highlighted any more, so none can be acted on unseen.
    QVERIFY(sections()->selectedItems().isEmpty());
    QVERIFY(!action(QStringLiteral("actionDeleteCategory"))->isEnabled());
}

void MainWindowTest::itemsCarryIdsAndEmptyReferences()
{
    rememberFile(fixture(QStringLiteral("house.vtro")));
    window = startWindow();
    QTreeWidgetItem *television = findRow(items(), QStringLiteral("Television"));
    // Column 0's user data holds the item id from the file.
    QCOMPARE(television->data(0, Qt::UserRole).toInt(), 1);
    QCOMPARE(television->text(1), QStringLiteral("Acme"));
    QCOMPARE(television->text(2), QStringLiteral("Electronics"));
    QCOMPARE(television->text(3), QStringLiteral("Kitchen"));
    // The value shows as dollars with two decimals: 100 becomes "$100.00".
    QCOMPARE(television->text(4), QStringLiteral("$100.00"));
    QVERIFY(!television->icon(0).isNull());
    // All five columns are centred.
    for (int column = 0; column < 5; ++column)
        QCOMPARE(television->textAlignment(column), int(Qt::AlignHCenter));

    QTreeWidgetItem *lamp = findRow(items(), QStringLiteral("Lamp"));
    // Lamp's category is deleted and its location id 9 matches no row, so both cells stay empty.
    QCOMPARE(lamp->text(2), QString());
    QCOMPARE(lamp->text(3), QString());
    clickRow(items(), lamp);
    // The pane still opens for such an item and shows its manufacturer.
    QVERIFY(pane()->toPlainText().contains(QStringLiteral("Bright")));

    QTreeWidgetItem *electronics = findRow(sections(), QStringLiteral("Electronics"));
    // Section rows carry their record id as user data too.
    QCOMPARE(electronics->data(0, Qt::UserRole).toInt(), 1);
    QVERIFY(!electronics->icon(0).isNull());
}

void MainWindowTest::itemValueSortsByText()
{
    rememberFile(fixture(QStringLiteral("house.vtro")));
    window = startWindow();
    // Until a header is clicked the list is sorted by name, A to Z.
    QCOMPARE(columnTexts(items(), 0), QStringList({"Chair", "Lamp", "Radio", "Television"}));

    QHeaderView *header = items()->header();
    // Targets the middle of the value column's header, at index 4.
    const QPoint valueHeader(header->sectionViewportPosition(4) + header->sectionSize(4) / 2,
                             header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, valueHeader);
    // The first click may sort descending, so a second click flips the order to ascending.
    if (header->sortIndicatorOrder() != Qt::AscendingOrder)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, valueHeader);
    QCOMPARE(header->sortIndicatorSection(), 4);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Values sort as text, character by character: "$1" < "$2" < "$3" < "$9", so $100.00 comes
    // before $9.99.
    QCOMPARE(columnTexts(items(), 4), QStringList({"$100.00", "$20.00", "$35.50", "$9.99"}));

    // A refill keeps the chosen order.
    clickRow(sections(), findRow(sections(), QStringLiteral("Electronics")));
    // Refilling the list for a section keeps the chosen column and order.
    QCOMPARE(columnTexts(items(), 4), QStringList({"$100.00", "$20.00"}));
    action(QStringLiteral("actionAll_Items"))->trigger();
    QCOMPARE(columnTexts(items(), 4), QStringList({"$100.00", "$20.00", "$35.50", "$9.99"}));
}

void MainWindowTest::detailPaneShowsClickedItem()
{
    rememberFile(fixture(QStringLiteral("house.vtro")));
    window = startWindow();
    clickRow(items(), findRow(items(), QStringLiteral("Television")));
    const QString text = pane()->toPlainText();
    for (const char *expected : {"Item Name:", "Television", "Acme", "T1", "Electronics", "Kitchen",
                                 "SN1", "03/07/2006", "$100.00", "No image."}) {
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
    const QString html = pane()->toHtml();
    clickRow(items(), findRow(items(), QStringLiteral("Television")));
    // Clicking the same row again rebuilds the pane with identical HTML.
    QCOMPARE(pane()->toHtml(), html);

    clickRow(items(), findRow(items(), QStringLiteral("Radio")));
    // Radio's date is NULL: the label stays but no date follows it.
    QVERIFY(pane()->toPlainText().contains(QStringLiteral("Date Acquired:")));
    QVERIFY(!pane()->toPlainText().contains(QStringLiteral("03/07/2006")));
}

void MainWindowTest::detailPaneFitsPictureIntoPane()
{
    const QString picture =
        TestFiles::makePicture(folder->filePath(QStringLiteral("tv.png")), 1600, 1200);
    const QString path = TestFiles::makeInventory(
        folder->filePath(QStringLiteral("pictures.vtro")),
        QStringLiteral("INSERT INTO item VALUES (1, 'Television', '', '', 0, 0, '', NULL, 1, 1, "
                       "'%1', 0);")
            .arg(picture));
    rememberFile(path);
    window = startWindow();
    pane()->setFixedSize(401, 300);
    // Waits until the fixed size has taken effect, so the pane is built at 401 × 300 when the row
    // is clicked.
    QTRY_COMPARE(pane()->size(), QSize(401, 300));
    clickRow(items(), findRow(items(), QStringLiteral("Television")));
    const QTextImageFormat shown = ShownImage::firstIn(pane()->document());
    // The picture is shown at 300 × 225, keeping its 4:3 ratio within the pane.
    QCOMPARE(QSize(int(shown.width()), int(shown.height())), QSize(300, 225));
    QVERIFY(!pane()->toPlainText().contains(QStringLiteral("No image.")));
}

void MainWindowTest::newAddsSuffixAndOpensEmptyFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("created");
    // A name without the suffix gets ".vtro" appended.
    QTest::newRow("no suffix") << "house"
                               << "house.vtro";
    QTest::newRow("suffix") << "flat.vtro"
                            << "flat.vtro";
    // The suffix test is case-sensitive: "shed.VTRO" gets ".vtro" appended as well.
    QTest::newRow("capital suffix") << "shed.VTRO"
                                    << "shed.VTRO.vtro";
}

void MainWindowTest::newAddsSuffixAndOpensEmptyFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, created);
    window = startWindow();
    const QString path = folder->filePath(created);
    // Queued before the trigger, so the file dialog is answered as soon as it appears.
    answerer->chooseFile(folder->filePath(typed));
    action(QStringLiteral("actionNew"))->trigger();
    QVERIFY(answerer->allAnswered());
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + path);
    // Only the file dialog was shown; no message box appeared.
    QCOMPARE(answerer->titles, QStringList{QStringLiteral("Create a new file...")});
    checkEnabled(window.get(), true);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Loading data"));
    QCOMPARE(sections()->topLevelItemCount(), 2);
    QCOMPARE(sections()->topLevelItem(0)->childCount(), 0);
    QCOMPARE(items()->topLevelItemCount(), 0);

    // The next start reopens it.
    window.reset();
    // A new start reopens the created file, so New also stored it as the last file.
    window = startWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + path);
    checkEnabled(window.get(), true);
}

void MainWindowTest::newRefusesExistingFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("with suffix") << "other.vtro";
    // "other" gains the suffix and so names the existing other.vtro, which is refused in the same
    // way.
    QTest::newRow("without suffix") << "other";
}

void MainWindowTest::newRefusesExistingFile()
{
    QFETCH(QString, typed);
    const QString current = fixture(QStringLiteral("house.vtro"));
    const QString other = fixture(QStringLiteral("other.vtro"));
    // A copy of the existing file's bytes, taken before the attempt, proves later that nothing was
    // written to it.
    const QByteArray otherBytes = [&other]() {
        QFile file(other);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    rememberFile(current);
    window = startWindow();

    answerer->chooseFile(folder->filePath(typed));
    // Answers the error box that follows the file dialog.
    answerer->pressButton(QMessageBox::Ok);
    action(QStringLiteral("actionNew"))->trigger();
    // The error box may come after the action returns, so this waits for it.
    QVERIFY(answerer->waitAllAnswered());
    // Index 0 is the file dialog's title and index 1 the error box's.
    QCOMPARE(answerer->titles.value(1), QStringLiteral("File Create Error"));
    QCOMPARE(answerer->texts.value(1),
             QStringLiteral("You cannot overwrite an existing file.\nPlease use a different file "
                            "name."));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + current);
    // The current file stays loaded with its four items, and it stays remembered.
    QCOMPARE(items()->topLevelItemCount(), 4);
    QCOMPARE(SystemDatabase().lastFile(), current);
    QFile file(other);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), otherBytes);
}

void MainWindowTest::cancelledDialogsChangeNothing()
{
    const QString current = fixture(QStringLiteral("house.vtro"));
    rememberFile(current);
    window = startWindow();
    for (const char *name : {"actionNew", "actionOpen"}) {
        // Escape is queued for each file dialog before the action that opens it.
        answerer->pressEscape();
        action(QLatin1String(name))->trigger();
        QVERIFY(answerer->allAnswered());
    }
    QCOMPARE(answerer->titles, QStringList({"Create a new file...", "Open an existing file..."}));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + current);
    QCOMPARE(items()->topLevelItemCount(), 4);
    checkEnabled(window.get(), true);
}

void MainWindowTest::openReplacesFile()
{
    rememberFile(fixture(QStringLiteral("house.vtro")));
    const QString flat = TestFiles::makeInventory(
        folder->filePath(QStringLiteral("flat.vtro")),
        QStringLiteral("INSERT INTO category VALUES (1, 'Books', 0);\n"
                       "INSERT INTO item VALUES (1, 'Atlas', '', '', 1, 0, '', NULL, 1, 30, '', "
                       "0);"));
    window = startWindow();
    clickRow(items(), findRow(items(), QStringLiteral("Television")));
    // The pane shows Television before the other file is opened.
    QVERIFY(!pane()->toPlainText().isEmpty());

    answerer->chooseFile(flat);
    action(QStringLiteral("actionOpen"))->trigger();
    QVERIFY(answerer->allAnswered());
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + flat);
    QCOMPARE(childTexts(sections()->topLevelItem(0)), QStringList({"Books"}));
    // flat.vtro has no locations, so the Locations row has no children.
    QCOMPARE(childTexts(sections()->topLevelItem(1)), QStringList());
    QCOMPARE(columnTexts(items(), 0), QStringList({"Atlas"}));
    // Opening another file empties the detail pane.
    QVERIFY(pane()->toPlainText().isEmpty());
    // Open stores the new file as the last one, so the next start shows flat.vtro.
    QCOMPARE(SystemDatabase().lastFile(), flat);

    window.reset();
    window = startWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + flat);
}

void MainWindowTest::openInvalidFileKeepsCurrentFile()
{
    const QString current = fixture(QStringLiteral("house.vtro"));
    rememberFile(current);
    const QString broken =
        TestFiles::makeInventory(folder->filePath(QStringLiteral("broken.vtro")),
                                 QStringLiteral("ALTER TABLE item DROP COLUMN imagelocation;"));
    window = startWindow();

    answerer->chooseFile(broken);
    answerer->pressButton(QMessageBox::Ok);
    action(QStringLiteral("actionOpen"))->trigger();
    QVERIFY(answerer->allAnswered());
    // The file dialog comes first, then the error box for the broken file.
    QCOMPARE(answerer->titles.value(1), QStringLiteral("Vantoro File Error"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + current);
    QCOMPARE(items()->topLevelItemCount(), 4);
    // The refused file is not remembered; the current file stays open and remembered.
    QCOMPARE(SystemDatabase().lastFile(), current);
}

void MainWindowTest::failedNewShowsCurrentFileAgain()
{
    const QString current = fixture(QStringLiteral("house.vtro"));
    rememberFile(current);
    window = startWindow();

    // A folder that does not exist: the new file cannot be created.
    answerer->chooseFile(folder->filePath(QStringLiteral("missing/house")));
    // Only the file dialog is answered; creation in a folder that does not exist fails.
    action(QStringLiteral("actionNew"))->trigger();
    QVERIFY(answerer->allAnswered());
    // Even with the suffix added, no file appears.
    QVERIFY(!QFileInfo::exists(folder->filePath(QStringLiteral("missing/house.vtro"))));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + current);
    checkEnabled(window.get(), true);
    QCOMPARE(items()->topLevelItemCount(), 4);
    // Electronics and Furniture are back under Categories.
    QCOMPARE(sections()->topLevelItem(0)->childCount(), 2);

    // The rows lead to live records of the open file again.
    clickRow(items(), findRow(items(), QStringLiteral("Television")));
    QVERIFY(pane()->toPlainText().contains(QStringLiteral("Television")));
}

void MainWindowTest::reopeningSpoiledFileLeavesNoFileOpen()
{
    const QString current = fixture(QStringLiteral("house.vtro"));
    rememberFile(current);
    window = startWindow();
    // The open file loses a column while the window still has it open.
    TestFiles::sqlite(current, QStringLiteral("ALTER TABLE item DROP COLUMN imagelocation;"));

    answerer->chooseFile(current);
    answerer->pressButton(QMessageBox::Ok);
    action(QStringLiteral("actionOpen"))->trigger();
    QVERIFY(answerer->allAnswered());
    // Reopening the spoiled file shows an error box. The current file is the same path, so nothing
    // is left open.
    QCOMPARE(answerer->titles.value(1), QStringLiteral("Vantoro File Error"));
    // Nothing is open any more, so nothing of the file stays on show.
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1"));
    checkEnabled(window.get(), false);
    QCOMPARE(sections()->topLevelItem(0)->childCount(), 0);
    QCOMPARE(items()->topLevelItemCount(), 0);
}

void MainWindowTest::exitClosesWindow()
{
    window = startWindow();
    QVERIFY(window->isVisible());
    action(QStringLiteral("actionExit"))->trigger();
    // Exit hides the window.
    QVERIFY(!window->isVisible());
    // No dialog appeared during the test that was not expected.
    QVERIFY(answerer->unexpected.isEmpty());
}

// Widgets are used, so QTEST_MAIN creates a QApplication and calls initMain first.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
