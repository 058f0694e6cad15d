/*
 * Drives the main window of the inventory program through its add, edit and delete commands for
 * items, categories and locations, and checks both the widgets and the SQLite file afterwards.
 * Each test builds a small inventory with startWith and opens a window on it. It then queues
 * handlers on the answerer before triggering an action, because the command opens modal dialogs
 * and message boxes that block until something answers them. Handlers are consumed in the order
 * queued, one per modal, and record titles and texts that the test compares once allAnswered or
 * waitAllAnswered reports them used. dump takes a text snapshot of the three tables, so refused or
 * failed commands can be shown to leave the file exactly as it was.
 */
#include "dialogs/moveitemsdialog.h"
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"
#include "treerows.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace TreeRows;

namespace {

// Electronics and Kitchen hold items, Empty and Attic hold none.
const QString fixtureSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Electronics', 0), (2, 'Furniture', 0), (3, 'Empty', 0);\n"
    "INSERT INTO location VALUES (1, 'Kitchen', 0), (2, 'Garage', 0), (3, 'Attic', 0);\n"
    "INSERT INTO item VALUES (1, 'Television', 'Acme', 'T1', 1, 1, 'SN1', '2006-03-07', 1, 100, "
    "'', 0);\n"
    "INSERT INTO item VALUES (2, 'Radio', 'Acme', 'R2', 1, 2, 'SN2', NULL, 2, 20, '', 0);\n"
    "INSERT INTO item VALUES (3, 'Chair', 'Wood Co', 'C3', 2, 1, '', NULL, 4, 35.5, '', 0);\n");

// Returns SQL for a trigger, named frozen_ plus the table, that aborts every UPDATE on that table
// with the message "<table> is frozen"; for "item" that is frozen_item and "item is frozen". The
// tests expect deletes and moves to fail under it, since those commands mark rows with a deleted
// flag or change their section ids. failedWriteShowsErrorAndRefreshes then looks for the message
// in the error box.
QString triggerAbortingUpdatesOf(const QString &table)
{
    // %1 appears three times and a single arg() call fills all of them, as QString::arg replaces
    // every marker of the lowest number.
    return QStringLiteral("CREATE TRIGGER frozen_%1 BEFORE UPDATE ON %1 BEGIN SELECT "
                          "RAISE(ABORT, '%1 is frozen'); END;\n")
        .arg(table);
}

void doubleClickRow(QTreeWidget *tree, QTreeWidgetItem *row)
{
    // Scrolling first keeps the row's rectangle inside the viewport, so the centre the clicks aim
    // at lands on this row.
    tree->scrollToItem(row);
    // As a real double click: the second press arrives as the double click.
    const QPoint centre = tree->visualItemRect(row).center();
    // The plain click selects the row before the double click arrives, as a user's first press
    // would.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, centre);
}

// Finds a descendant of the given type and object name at any depth, or returns null when none
// matches; expectNameDialog checks for that null, while the other callers use the result directly.
template <class T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Collects the texts of the shown buttons, sorted, so a check reads as a fixed list such as Delete
// Items, Move Items, whatever order the box lays them out in; buttons that exist but are hidden
// are left out.
QStringList visibleButtonTexts(QWidget *box)
{
    QStringList texts;
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->isVisible())
            texts << button->text();
    }
    texts.sort();
    return texts;
}

// Clicks button once dialog is the active modal widget again and ready says
// the nested work is done.
void clickWhenOnTop(QWidget *dialog, QAbstractButton *button, const std::function<bool()> &ready)
{
    // The timer polls every 10 ms and is a child of the dialog, so it goes away with the dialog
    // even if the button is never clicked.
    auto *timer = new QTimer(dialog);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, button, timer, ready]() {
        // While a nested modal such as a file chooser sits above the dialog, or ready still
        // returns false, the tick does nothing and waits for the next one.
        if (QApplication::activeModalWidget() != dialog || !ready())
            return;
        // The timer is stopped and scheduled for deletion before the click, because the click can
        // close the dialog. deleteLater is used rather than delete because this lambda is running
        // from the timer's own signal.
        timer->stop();
        timer->deleteLater();
        button->click();
    });
    timer->start();
}

} // namespace

// Test class run by QTEST_MAIN: each private slot is a test function, the _data slots give it
// rows, and init and cleanup bracket every run through the fixture's beginTest and endTest.
class EditCommandsTest : public WindowFixture
{
    Q_OBJECT

public:
    // Qt Test calls initMain before it builds the application object. The attribute makes file
    // dialogs Qt widgets instead of platform ones, so the answerer can find and fill them as
    // ordinary modal widgets.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    // Qt Test runs init before, and cleanup after, each test function and each of its data rows.
    void init();
    void cleanup();

    void addItemPresetsChosenSection_data();
    void addItemPresetsChosenSection();
    void editItem_data();
    void editItem();
    void deleteItemRemovesRowWithoutQuestion();
    void commandsWithoutChoiceDoNothing();
    void editSectionByDoubleClick_data();
    void editSectionByDoubleClick();
    void doubleClickOnTopRowOpensNothing();
    void addSections();
    void deleteEmptySectionAsksNothing_data();
    void deleteEmptySectionAsksNothing();
    void deleteSectionWithItsItems_data();
    void deleteSectionWithItsItems();
    void deleteSectionMovingItems_data();
    void deleteSectionMovingItems();
    void moveListLeavesOutDeletedSection_data();
    void moveListLeavesOutDeletedSection();
    void deleteOnlySectionOffersNoMove_data();
    void deleteOnlySectionOffersNoMove();
    void refusedDeleteChangesNothing_data();
    void refusedDeleteChangesNothing();
    void failedWriteShowsErrorAndRefreshes_data();
    void failedWriteShowsErrorAndRefreshes();
    void newUserScenario();

private:
    // startWith, queueAnswers and the two expect helpers must all be called before the action is
    // triggered, since the handlers they queue have to be waiting when the modal opens.
    void startWith(const QString &extraSql = QString());
    void queueAnswers(const QStringList &answers);
    void expectItemDialog(const std::function<void(QWidget *dialog)> &fill);
    void expectNameDialog(const char *lineEdit, const QString &name);
    QString dump() const;

    // Path of the inventory under test, set by startWith or newUserScenario; dump and every
    // TestFiles::sqlite check read this file.
    QString file;
};

void EditCommandsTest::init()
{
    beginTest();
}

void EditCommandsTest::cleanup()
{
    endTest();
}

void EditCommandsTest::startWith(const QString &extraSql)
{
    // Extra SQL runs after the fixture rows, so it can add triggers, or delete and repoint rows
    // the fixture just made, as deleteOnlySectionOffersNoMove does.
    file = TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")),
                                    fixtureSql + extraSql);
    // The last-file setting is written before the window is made, because the tests expect the new
    // window to show this file's sections and items at once.
    SystemDatabase().setLastFile(file);
    window = std::make_unique<Vantoro>();
    window->show();
    // A window that is not exposed only produces a warning here; the test then fails later on its
    // own checks.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
}

// Answers, in order: a button text of a message box ("Move Items", "Delete
// Items", "OK"), "Escape", "Close" (the box's window is closed), "move to:<name>"
// (the move dialog accepted with that entry) or "cancel move". Message boxes
// are recorded in the answerer's titles and texts, the move dialog is not.
void EditCommandsTest::queueAnswers(const QStringList &answers)
{
    // Each answer queues exactly one handler, so the list must follow the order in which the
    // command opens its modals, for example Move Items, then move to:Garage, then OK for an error
    // box.
    for (const QString &answer : answers) {
        if (answer == QLatin1String("Escape")) {
            answerer->pressEscape();
        } else if (answer == QLatin1String("Close")) {
            // Records the title and text as a message box answer would, then closes the window
            // through the event queue, so the handler returns before the box goes away.
            answerer->expect([this](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                answerer->titles << modal->windowTitle();
                answerer->texts << (box ? box->text() : QString());
                QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
            });
        } else if (answer.startsWith(QLatin1String("move to:")) ||
                   answer == QLatin1String("cancel move")) {
            // mid(8) drops the eight characters of "move to:", so "move to:Garage" targets Garage;
            // for "cancel move" the value is not used.
            const QString target = answer.mid(8);
            answerer->expect([this, answer, target](QWidget *modal) {
                // A modal that is not a MoveItemsDialog, or that has a parent, is recorded as
                // unexpected and rejected, which still ends the modal so the command can return.
                if (!qobject_cast<MoveItemsDialog *>(modal) || modal->parentWidget()) {
                    answerer->unexpected << QStringLiteral("not a parentless move dialog");
                    ModalAnswerer::rejectLater(modal);
                    return;
                }
                if (answer == QLatin1String("cancel move")) {
                    ModalAnswerer::clickLater(child<QPushButton>(modal, "cancelButton"));
                    return;
                }
                auto *combo = child<QComboBox>(modal, "movetoComboBox");
                // findText returns -1 for a name missing from the list, which leaves the combo
                // with no entry chosen before OK is clicked.
                combo->setCurrentIndex(combo->findText(target));
                ModalAnswerer::clickLater(child<QPushButton>(modal, "okButton"));
            });
        } else if (answer == QLatin1String("OK")) {
            // OK is pressed as a standard button; any other text is matched against the button
            // labels.
            answerer->pressButton(QMessageBox::Ok);
        } else {
            answerer->pressButtonText(answer);
        }
    }
}

void EditCommandsTest::expectItemDialog(const std::function<void(QWidget *dialog)> &fill)
{
    // The title is recorded before fill runs, so a test can see which dialog opened even if fill
    // cancels it.
    answerer->expect([this, fill](QWidget *modal) {
        answerer->titles << modal->windowTitle();
        fill(modal);
    });
}

void EditCommandsTest::expectNameDialog(const char *lineEdit, const QString &name)
{
    // lineEdit is the object name of the name field, either categorynameLineEdit or
    // locationnameLineEdit, which lets one helper serve both Add Category and Add Location.
    answerer->expect([this, lineEdit, name](QWidget *modal) {
        answerer->titles << modal->windowTitle();
        auto *edit = child<QLineEdit>(modal, lineEdit);
        // A missing field is recorded and the dialog rejected, so the test reports the problem
        // instead of blocking on an open modal.
        if (!edit) {
            answerer->unexpected << QStringLiteral("no ") + QLatin1String(lineEdit);
            ModalAnswerer::rejectLater(modal);
            return;
        }
        // setText is used rather than key clicks, because only the saved name matters here.
        edit->setText(name);
        ModalAnswerer::clickLater(child<QPushButton>(modal, "saveButton"));
    });
}

QString EditCommandsTest::dump() const
{
    // Returns the three tables as one text, compared before and after a command to show that
    // nothing in the file changed, including soft-deleted rows and their flags.
    return TestFiles::sqlite(
        file,
        QStringLiteral("SELECT * FROM category; SELECT * FROM location; SELECT * FROM item;"));
}

void EditCommandsTest::addItemPresetsChosenSection_data()
{
    QTest::addColumn<QString>("clicked");
    // presetCategory and presetLocation hold the id the dialog must start on. A value of 0 means
    // nothing is preset, and the first entry is expected instead.
    QTest::addColumn<int>("presetCategory");
    QTest::addColumn<int>("presetLocation");
    QTest::addColumn<QStringList>("listed");
    const QStringList all = {"Chair", "Kettle", "Radio", "Television"};
    // Both rows of a kind are tried, so that one of them is not the first entry.
    // The new item is in the first category and location when nothing presets them.
    QTest::newRow("location Kitchen")
        << "Kitchen" << 0 << 1 << QStringList({"Chair", "Kettle", "Television"});
    // Clicking Garage presets location id 2, and the list afterwards shows Garage's Radio plus the
    // new Kettle.
    QTest::newRow("location Garage") << "Garage" << 0 << 2 << QStringList({"Kettle", "Radio"});
    QTest::newRow("category Electronics")
        << "Electronics" << 1 << 0 << QStringList({"Kettle", "Radio", "Television"});
    QTest::newRow("category Furniture")
        << "Furniture" << 2 << 0 << QStringList({"Chair", "Kettle"});
    // The top rows Categories and Locations preset nothing, just like no click at all, and leave
    // every item listed.
    QTest::newRow("Categories") << "Categories" << 0 << 0 << all;
    QTest::newRow("Locations") << "Locations" << 0 << 0 << all;
    QTest::newRow("nothing") << QString() << 0 << 0 << all;
}

void EditCommandsTest::addItemPresetsChosenSection()
{
    QFETCH(QString, clicked);
    QFETCH(int, presetCategory);
    QFETCH(int, presetLocation);
    QFETCH(QStringList, listed);
    startWith();
    // With an empty name no section is clicked, so the window keeps its starting view.
    if (!clicked.isEmpty())
        clickRow(sections(), findRow(sections(), clicked));

    // These are filled in by the handler while the dialog is open and before it is saved, so they
    // record what the dialog started with.
    int categoryIndex = -1;
    int locationIndex = -1;
    int categoryId = 0;
    int locationId = 0;
    expectItemDialog([&](QWidget *dialog) {
        auto *category = child<QComboBox>(dialog, "categoryComboBox");
        auto *location = child<QComboBox>(dialog, "locationComboBox");
        categoryIndex = category->currentIndex();
        locationIndex = location->currentIndex();
        // currentData holds the section id. The index is checked only when nothing is preset,
        // since then only the position can be compared.
        categoryId = category->currentData().toInt();
        locationId = location->currentData().toInt();
        QTest::keyClicks(child<QLineEdit>(dialog, "itemnameLineEdit"), QStringLiteral("Kettle"));
        ModalAnswerer::clickLater(child<QPushButton>(dialog, "saveButton"));
    });
    // trigger runs the dialog to its end before it returns, so allAnswered can be checked at once.
    action(QStringLiteral("actionAddItem"))->trigger();
    QVERIFY(answerer->allAnswered());

    // A preset is checked by id, because the combo's order need not follow ids; without a preset
    // the dialog must show the first entry.
    if (presetCategory)
        QCOMPARE(categoryId, presetCategory);
    else
        QCOMPARE(categoryIndex, 0);
    if (presetLocation)
        QCOMPARE(locationId, presetLocation);
    else
        QCOMPARE(locationIndex, 0);
    // The saved Kettle row must carry the same ids the dialog showed, in the id|id form that
    // sqlite prints for two columns.
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT categoryid, locationid FROM item "
                                                    "WHERE name = 'Kettle' AND deleted = 0;")),
             QStringLiteral("%1|%2").arg(categoryId).arg(locationId));
    // The list shows the section shown before, the new item included.
    QCOMPARE(sorted(columnTexts(items(), 0)), listed);
    // Adding leaves no item chosen, so the detail pane is empty.
    QVERIFY(child<QTextBrowser>(window.get(), "detailTextBrowser")->toPlainText().isEmpty());
}

void EditCommandsTest::editItem_data()
{
    // The list shows the Garage (one row) or all items again, the edited one
    // brought up to date.
    QTest::addColumn<bool>("fromGarage");
    // A save value of false cancels the dialog; an empty newName keeps the name Radio.
    QTest::addColumn<bool>("byDoubleClick");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("namesAfter");
    // The tree starts sorted by name, A to Z.
    const QStringList names = {"Chair", "Radio", "Television"};
    const QStringList garage = {"Radio"};
    QTest::newRow("Edit Item, saved") << true << false << true << QString() << garage;
    QTest::newRow("double click, saved") << true << true << true << QString() << garage;
    QTest::newRow("double click, cancelled") << true << true << false << QString() << garage;
    QTest::newRow("all items, Edit Item, saved") << false << false << true << QString() << names;
    // Renaming Radio to Amplifier moves it to the top of the name-sorted list.
    QTest::newRow("all items, renamed") << false << false << true << QStringLiteral("Amplifier")
                                        << QStringList({"Amplifier", "Chair", "Television"});
}

void EditCommandsTest::editItem()
{
    QFETCH(bool, fromGarage);
    QFETCH(bool, byDoubleClick);
    QFETCH(bool, save);
    QFETCH(QString, newName);
    QFETCH(QStringList, namesAfter);
    startWith();
    if (fromGarage) {
        clickRow(sections(), findRow(sections(), QStringLiteral("Garage")));
        // Garage holds only Radio, so the edit below works on a filtered list.
        QCOMPARE(sorted(columnTexts(items(), 0)), QStringList{QStringLiteral("Radio")});
    }

    QString shownName;
    expectItemDialog([&](QWidget *dialog) {
        // The name shown when the dialog opens proves it was filled from the chosen row, Radio.
        shownName = child<QLineEdit>(dialog, "itemnameLineEdit")->text();
        if (!save) {
            ModalAnswerer::clickLater(child<QPushButton>(dialog, "cancelButton"));
            return;
        }
        // The value field is cleared and retyped. The checks below expect the digits 2550 to be
        // saved as 25.5 and shown as $25.50.
        auto *value = child<QLineEdit>(dialog, "itemvalueLineEdit");
        value->clear();
        QTest::keyClicks(value, QStringLiteral("2550"));
        if (!newName.isEmpty()) {
            auto *name = child<QLineEdit>(dialog, "itemnameLineEdit");
            name->clear();
            QTest::keyClicks(name, newName);
        }
        ModalAnswerer::clickLater(child<QPushButton>(dialog, "saveButton"));
    });
    // Both paths must open the same dialog for Radio: the double click straight from the row, and
    // Edit Item from the clicked selection.
    if (byDoubleClick) {
        doubleClickRow(items(), findRow(items(), QStringLiteral("Radio")));
    } else {
        clickRow(items(), findRow(items(), QStringLiteral("Radio")));
        action(QStringLiteral("actionEditItem"))->trigger();
    }
    QVERIFY(answerer->waitAllAnswered());

    QCOMPARE(shownName, QStringLiteral("Radio"));
    // Radio is item id 2 with a fixture value of 20, which a cancel must leave alone.
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT itemvalue FROM item WHERE id = 2;")),
             save ? QStringLiteral("25.5") : QStringLiteral("20"));
    const QString name = newName.isEmpty() ? QStringLiteral("Radio") : newName;
    // Column 4 shows the value in currency form, $20.00 for the stored 20.
    QCOMPARE(findRow(items(), name)->text(4),
             save ? QStringLiteral("$25.50") : QStringLiteral("$20.00"));
    // The same items, in the order of the sorting column, the others unchanged.
    QCOMPARE(columnTexts(items(), 0), namesAfter);
    // Chair keeps its $35.50 in the full list, so the edit touched one row only.
    if (!fromGarage)
        QCOMPARE(findRow(items(), QStringLiteral("Chair"))->text(4), QStringLiteral("$35.50"));
    // After the edit no row is selected and the detail pane is cleared.
    QVERIFY(items()->selectedItems().isEmpty());
    QVERIFY(child<QTextBrowser>(window.get(), "detailTextBrowser")->toPlainText().isEmpty());
    // No row is chosen any more: Edit Item does nothing until the next click.
    action(QStringLiteral("actionEditItem"))->trigger();
}

void EditCommandsTest::deleteItemRemovesRowWithoutQuestion()
{
    startWith();
    clickRow(items(), findRow(items(), QStringLiteral("Radio")));
    // No handler is queued, since deleting one item must open no question.
    action(QStringLiteral("actionDeleteItem"))->trigger();
    QCOMPARE(sorted(columnTexts(items(), 0)), QStringList({"Chair", "Television"}));
    // The row stays in the file with its deleted flag set; id 2 is Radio.
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT id FROM item WHERE deleted = 1;")),
             QStringLiteral("2"));

    // With no row chosen it does nothing.
    const QString before = dump();
    action(QStringLiteral("actionDeleteItem"))->trigger();
    QCOMPARE(dump(), before);
    // Two rows remain, Chair and Television, exactly as after the first delete.
    QCOMPARE(items()->topLevelItemCount(), 2);
}

void EditCommandsTest::commandsWithoutChoiceDoNothing()
{
    startWith();
    const QString before = dump();
    // Each of the six commands is triggered with no row chosen and no handler queued; none of them
    // may write, open a modal or change the trees.
    for (const char *name :
         {"actionEditItem", "actionDeleteItem", "actionEditCategory", "actionDeleteCategory",
          "actionEditLocation", "actionDeleteLocation"}) {
        action(QLatin1String(name))->trigger();
    }
    QCOMPARE(dump(), before);
    QCOMPARE(items()->topLevelItemCount(), 3);
    // Top row 0 holds the categories, and all three must remain.
    QCOMPARE(sorted(childTexts(sections()->topLevelItem(0))),
             QStringList({"Electronics", "Empty", "Furniture"}));
}

void EditCommandsTest::editSectionByDoubleClick_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("lineEdit");
    // topRow is the top row holding the section, 0 for categories and 1 for locations. itemColumn
    // is the items tree column that names the section, 2 for category and 3 for location.
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("itemColumn");
    QTest::addColumn<QString>("sql");
    QTest::newRow("category") << "Electronics" << QByteArray("categorynameLineEdit") << 0 << 2
                              << "SELECT name FROM category WHERE id = 1;";
    QTest::newRow("location") << "Kitchen" << QByteArray("locationnameLineEdit") << 1 << 3
                              << "SELECT name FROM location WHERE id = 1;";
}

void EditCommandsTest::editSectionByDoubleClick()
{
    QFETCH(QString, row);
    QFETCH(QByteArray, lineEdit);
    QFETCH(int, topRow);
    QFETCH(int, itemColumn);
    QFETCH(QString, sql);
    startWith();

    QString shownName;
    // The handler reads the name field before replacing it with Den, proving the dialog opened on
    // the double-clicked section.
    answerer->expect([&](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>(QString::fromLatin1(lineEdit));
        shownName = edit->text();
        edit->setText(QStringLiteral("Den"));
        ModalAnswerer::clickLater(child<QPushButton>(modal, "saveButton"));
    });
    doubleClickRow(sections(), findRow(sections(), row));
    QVERIFY(answerer->waitAllAnswered());

    QCOMPARE(shownName, row);
    QCOMPARE(TestFiles::sqlite(file, sql), QStringLiteral("Den"));
    // The section tree shows the new name and no longer the old one.
    QVERIFY(childTexts(sections()->topLevelItem(topRow)).contains(QStringLiteral("Den")));
    QVERIFY(!childTexts(sections()->topLevelItem(topRow)).contains(row));
    // Television is in both Electronics and Kitchen, so its row shows the new name in either case.
    QCOMPARE(findRow(items(), QStringLiteral("Television"))->text(itemColumn),
             QStringLiteral("Den"));
    // The renamed section stays highlighted, with its two items listed.
    QCOMPARE(items()->topLevelItemCount(), 2);
    QCOMPARE(sections()->selectedItems().value(0)->text(0), QStringLiteral("Den"));
}

void EditCommandsTest::doubleClickOnTopRowOpensNothing()
{
    startWith();
    clickRow(sections(), findRow(sections(), QStringLiteral("Kitchen")));
    QCOMPARE(items()->topLevelItemCount(), 2);
    // Kitchen lists two items. Double clicking the Categories top row then lists all three and
    // opens no dialog, and the Locations top row does the same.
    doubleClickRow(sections(), sections()->topLevelItem(0));
    QCOMPARE(items()->topLevelItemCount(), 3);
    doubleClickRow(sections(), sections()->topLevelItem(1));
    QCOMPARE(items()->topLevelItemCount(), 3);
}

void EditCommandsTest::addSections()
{
    startWith();
    // Each name dialog is queued just before its own action, so the handlers are used in the same
    // order as the actions.
    expectNameDialog("categorynameLineEdit", QStringLiteral("Books"));
    action(QStringLiteral("actionAddCategory"))->trigger();
    expectNameDialog("locationnameLineEdit", QStringLiteral("Cellar"));
    action(QStringLiteral("actionAddLocation"))->trigger();
    // A cancelled dialog writes nothing, yet the trees are rebuilt.
    answerer->pressEscape();
    action(QStringLiteral("actionAddCategory"))->trigger();
    // Three handlers were queued and all must be used: the two saved names and the Escape.
    QVERIFY(answerer->allAnswered());

    QCOMPARE(sorted(childTexts(sections()->topLevelItem(0))),
             QStringList({"Books", "Electronics", "Empty", "Furniture"}));
    QCOMPARE(sorted(childTexts(sections()->topLevelItem(1))),
             QStringList({"Attic", "Cellar", "Garage", "Kitchen"}));
    // The count is the three fixture categories plus Books, so the cancelled add wrote no row.
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT count(*) FROM category;")),
             QStringLiteral("4"));
}

void EditCommandsTest::deleteEmptySectionAsksNothing_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("sql");
    // Empty and Attic are both id 3, and neither holds any items.
    QTest::newRow("category") << "Empty"
                              << "actionDeleteCategory"
                              << "SELECT deleted FROM category WHERE id = 3;";
    QTest::newRow("location") << "Attic"
                              << "actionDeleteLocation"
                              << "SELECT deleted FROM location WHERE id = 3;";
}

void EditCommandsTest::deleteEmptySectionAsksNothing()
{
    QFETCH(QString, row);
    QFETCH(QString, command);
    QFETCH(QString, sql);
    startWith();
    clickRow(sections(), findRow(sections(), row));
    // No handler is queued, so the empty section must be deleted without a question.
    action(command)->trigger();
    // The section row stays in the file with deleted set to 1.
    QCOMPARE(TestFiles::sqlite(file, sql), QStringLiteral("1"));
    QVERIFY(!findRow(sections(), row));
    QCOMPARE(items()->topLevelItemCount(), 3);
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT count(*) FROM item WHERE deleted = "
                                                    "0;")),
             QStringLiteral("3"));
}

void EditCommandsTest::deleteSectionWithItsItems_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sectionSql");
    QTest::addColumn<QString>("deletedItems");
    QTest::addColumn<QStringList>("remaining");
    // Electronics holds items 1 and 2, leaving only Chair; Kitchen holds items 1 and 3, leaving
    // only Radio.
    QTest::newRow("category")
        << "Electronics"
        << "actionDeleteCategory"
        << "Category Delete"
        << "You are attempting to delete a category with items.\nPlease select an option:"
        << "SELECT deleted FROM category WHERE id = 1;"
        << "1\n2" << QStringList{"Chair"};
    QTest::newRow("location")
        << "Kitchen"
        << "actionDeleteLocation"
        << "Location Delete"
        << "You are attempting to delete a location with items.\nPlease select an option:"
        << "SELECT deleted FROM location WHERE id = 1;"
        << "1\n3" << QStringList{"Radio"};
}

void EditCommandsTest::deleteSectionWithItsItems()
{
    QFETCH(QString, row);
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, sectionSql);
    QFETCH(QString, deletedItems);
    QFETCH(QStringList, remaining);
    startWith();
    clickRow(sections(), findRow(sections(), row));

    QStringList buttons;
    QString defaultButton;
    bool parentless = false;
    bool warning = false;
    bool hasIcon = false;
    // The handler inspects the question box, then clicks Delete Items through clickLater, so the
    // click comes after the handler has returned.
    answerer->expect([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        answerer->titles << modal->windowTitle();
        answerer->texts << (box ? box->text() : QString());
        buttons = visibleButtonTexts(modal);
        // The box must have no parent widget, a warning icon, a window icon and Move Items as its
        // default button.
        parentless = !modal->parentWidget();
        warning = box && box->icon() == QMessageBox::Warning;
        hasIcon = !modal->windowIcon().isNull();
        defaultButton = box && box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
            if (button->text() == QLatin1String("Delete Items"))
                ModalAnswerer::clickLater(button);
        }
    });
    action(command)->trigger();
    QVERIFY(answerer->allAnswered());

    QCOMPARE(answerer->titles, QStringList{title});
    QCOMPARE(answerer->texts, QStringList{text});
    QCOMPARE(buttons, QStringList({"Delete Items", "Move Items"}));
    QCOMPARE(defaultButton, QStringLiteral("Move Items"));
    QVERIFY(parentless);
    QVERIFY(warning);
    QVERIFY(hasIcon);

    QCOMPARE(TestFiles::sqlite(file, sectionSql), QStringLiteral("1"));
    // Deleting the section also flags its items; sqlite prints one id per line, for example
    // "1\n2".
    QCOMPARE(TestFiles::sqlite(
                 file, QStringLiteral("SELECT id FROM item WHERE deleted = 1 ORDER BY id;")),
             deletedItems);
    QVERIFY(!findRow(sections(), row));
    QCOMPARE(sorted(columnTexts(items(), 0)), remaining);
    // Once the section is deleted, nothing is left selected.
    QVERIFY(sections()->selectedItems().isEmpty());
}

void EditCommandsTest::deleteSectionMovingItems_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("itemsSql");
    QTest::addColumn<QString>("movedItems");
    QTest::addColumn<QString>("sectionSql");
    QTest::addColumn<int>("column");
    // Every live item ends up in Furniture or Garage, both id 2, including the item already there:
    // "1|2\n2|2\n3|2". Only section 1 gets its deleted flag.
    QTest::newRow("category") << "Electronics"
                              << "actionDeleteCategory"
                              << "Furniture"
                              << "SELECT id, categoryid FROM item WHERE deleted = 0 ORDER BY id;"
                              << "1|2\n2|2\n3|2"
                              << "SELECT id, deleted FROM category ORDER BY id;" << 2;
    QTest::newRow("location") << "Kitchen"
                              << "actionDeleteLocation"
                              << "Garage"
                              << "SELECT id, locationid FROM item WHERE deleted = 0 ORDER BY id;"
                              << "1|2\n2|2\n3|2"
                              << "SELECT id, deleted FROM location ORDER BY id;" << 3;
}

void EditCommandsTest::deleteSectionMovingItems()
{
    QFETCH(QString, row);
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, itemsSql);
    QFETCH(QString, movedItems);
    QFETCH(QString, sectionSql);
    QFETCH(int, column);
    startWith();
    clickRow(sections(), findRow(sections(), row));

    // First Move Items on the question, then the move dialog set to the target.
    queueAnswers({QStringLiteral("Move Items"), QStringLiteral("move to:") + target});
    action(command)->trigger();
    QVERIFY(answerer->allAnswered());

    QCOMPARE(TestFiles::sqlite(file, itemsSql), movedItems);
    // Section 1 is flagged and sections 2 and 3 are kept, in sqlite's id|deleted form.
    QCOMPARE(TestFiles::sqlite(file, sectionSql), QStringLiteral("1|1\n2|0\n3|0"));
    QVERIFY(!findRow(sections(), row));
    // column is the items tree column that names the section, so all three rows must show the
    // target.
    QCOMPARE(sorted(columnTexts(items(), column)), QStringList({target, target, target}));
}

void EditCommandsTest::moveListLeavesOutDeletedSection_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("offered");
    // The move list holds the other sections, without the one being deleted, in the order
    // Furniture, Empty and Garage, Attic rather than sorted by name.
    QTest::newRow("category") << "Electronics"
                              << "actionDeleteCategory" << QStringList{"Furniture", "Empty"};
    QTest::newRow("location") << "Kitchen"
                              << "actionDeleteLocation" << QStringList{"Garage", "Attic"};
}

void EditCommandsTest::moveListLeavesOutDeletedSection()
{
    QFETCH(QString, row);
    QFETCH(QString, command);
    QFETCH(QStringList, offered);
    startWith();
    const QString before = dump();
    clickRow(sections(), findRow(sections(), row));

    QStringList shown;
    queueAnswers({QStringLiteral("Move Items")});
    // Queued after the Move Items answer, this handler gets the move dialog, copies its list and
    // rejects it, which must cancel the whole delete.
    answerer->expect([&shown](QWidget *modal) {
        auto *combo = child<QComboBox>(modal, "movetoComboBox");
        for (int i = 0; combo && i < combo->count(); ++i)
            shown << combo->itemText(i);
        ModalAnswerer::rejectLater(modal);
    });
    action(command)->trigger();
    QVERIFY(answerer->allAnswered());
    QCOMPARE(shown, offered);
    QCOMPARE(dump(), before);
}

void EditCommandsTest::deleteOnlySectionOffersNoMove_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("onlyOne");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("liveItems");
    // Deletes every other category and points all items at category 1, so Electronics becomes the
    // only category and holds all three items.
    const QString oneCategory =
        QStringLiteral("DELETE FROM category WHERE id > 1;\nUPDATE item SET categoryid = 1;\n");
    const QString oneLocation =
        QStringLiteral("DELETE FROM location WHERE id > 1;\nUPDATE item SET locationid = 1;\n");
    QTest::newRow("category, Cancel") << "actionDeleteCategory" << oneCategory << "category"
                                      << "Cancel"
                                      << "3";
    // liveItems is the count of undeleted items: 3 when the delete is refused, 0 when all items
    // go.
    QTest::newRow("category, Delete Items") << "actionDeleteCategory" << oneCategory << "category"
                                            << "Delete Items"
                                            << "0";
    QTest::newRow("location, Escape") << "actionDeleteLocation" << oneLocation << "location"
                                      << "Escape"
                                      << "3";
    QTest::newRow("location, Delete Items") << "actionDeleteLocation" << oneLocation << "location"
                                            << "Delete Items"
                                            << "0";
}

// With no other section to take the items, the question says so and offers
// only Delete Items and Cancel.
void EditCommandsTest::deleteOnlySectionOffersNoMove()
{
    QFETCH(QString, command);
    QFETCH(QString, onlyOne);
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(QString, liveItems);
    startWith(onlyOne);
    clickRow(sections(),
             findRow(sections(), kind == QLatin1String("category") ? QStringLiteral("Electronics")
                                                                   : QStringLiteral("Kitchen")));
    QStringList buttons;
    QString defaultButton;
    answerer->expect([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        answerer->texts << (box ? box->text() : QString());
        buttons = visibleButtonTexts(modal);
        defaultButton = box && box->defaultButton() ? box->defaultButton()->text() : QString();
        // Escape is sent as a key straight to the box, and the expected count of 3 shows that it
        // acts as Cancel.
        if (answer == QLatin1String("Escape")) {
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
            if (button->text() == answer)
                ModalAnswerer::clickLater(button);
        }
    });
    action(command)->trigger();
    QVERIFY(answerer->allAnswered());
    QCOMPARE(answerer->texts,
             QStringList{QStringLiteral("You are attempting to delete a %1 with items.\n"
                                        "There is no other %1 to move them to.\n"
                                        "Please select an option:")
                             .arg(kind)});
    QCOMPARE(buttons, QStringList({"Cancel", "Delete Items"}));
    // Cancel is the default here, whereas the two-way question defaults to Move Items.
    QCOMPARE(defaultButton, QStringLiteral("Cancel"));
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT count(*) FROM item WHERE deleted = 0")),
             liveItems);
}

void EditCommandsTest::refusedDeleteChangesNothing_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");

    // Each refusal is one of Escape, closing the box's window, or cancelling the move dialog after
    // Move Items. Only the question is recorded, so there is one title and no later text.
    QTest::newRow("category, Escape") << "Electronics"
                                      << "actionDeleteCategory" << QStringList{"Escape"}
                                      << QStringList{"Category Delete"} << QStringList();
    QTest::newRow("category, closed") << "Electronics"
                                      << "actionDeleteCategory" << QStringList{"Close"}
                                      << QStringList{"Category Delete"} << QStringList();
    QTest::newRow("category, move cancelled")
        << "Electronics"
        << "actionDeleteCategory" << QStringList{"Move Items", "cancel move"}
        << QStringList{"Category Delete"} << QStringList();
    QTest::newRow("location, Escape") << "Kitchen"
                                      << "actionDeleteLocation" << QStringList{"Escape"}
                                      << QStringList{"Location Delete"} << QStringList();
    QTest::newRow("location, closed") << "Kitchen"
                                      << "actionDeleteLocation" << QStringList{"Close"}
                                      << QStringList{"Location Delete"} << QStringList();
    QTest::newRow("location, move cancelled")
        << "Kitchen"
        << "actionDeleteLocation" << QStringList{"Move Items", "cancel move"}
        << QStringList{"Location Delete"} << QStringList();
}

void EditCommandsTest::refusedDeleteChangesNothing()
{
    QFETCH(QString, row);
    QFETCH(QString, command);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);
    startWith();
    const QString before = dump();
    clickRow(sections(), findRow(sections(), row));

    queueAnswers(answers);
    action(command)->trigger();
    QVERIFY(answerer->allAnswered());

    QCOMPARE(answerer->titles, titles);
    // The question's text comes first; only the error box adds another.
    QCOMPARE(answerer->texts.mid(1), texts);
    // The file is unchanged even when the move dialog was opened and then cancelled.
    QCOMPARE(dump(), before);
    // The section stays highlighted, with its two items listed.
    QCOMPARE(sections()->selectedItems().value(0)->text(0), row);
    // Electronics and Kitchen each list two items, so the filtered view is kept after the refusal.
    QCOMPARE(items()->topLevelItemCount(), 2);
}

void EditCommandsTest::failedWriteShowsErrorAndRefreshes_data()
{
    QTest::addColumn<QString>("frozenTable");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("title");

    QTest::newRow("empty category")
        << "category"
        << "Empty"
        << "actionDeleteCategory" << QStringList{"OK"} << "Category Delete";
    // Freezing item refuses the items' part of the delete before the category's own row is
    // touched.
    QTest::newRow("items of a category")
        << "item"
        << "Electronics"
        << "actionDeleteCategory" << QStringList{"Delete Items", "OK"} << "Category Delete";
    // Each row freezes one table and gives the answers up to the error box, whose OK is always
    // last.
    QTest::newRow("move of location items")
        << "item"
        << "Kitchen"
        << "actionDeleteLocation" << QStringList{"Move Items", "move to:Garage", "OK"}
        << "Location Delete";
    // The items' part succeeds; the category's own row is refused last, and
    // the whole command is taken back.
    QTest::newRow("category after deleting its items")
        << "category"
        << "Electronics"
        << "actionDeleteCategory" << QStringList{"Delete Items", "OK"} << "Category Delete";
    QTest::newRow("location after moving its items")
        << "location"
        << "Kitchen"
        << "actionDeleteLocation" << QStringList{"Move Items", "move to:Garage", "OK"}
        << "Location Delete";
    QTest::newRow("empty location")
        << "location"
        << "Attic"
        << "actionDeleteLocation" << QStringList{"OK"} << "Location Delete";
    // For an item delete the error box is titled Item Delete, and the row is chosen in the items
    // tree.
    QTest::newRow("item") << "item"
                          << "Radio"
                          << "actionDeleteItem" << QStringList{"OK"} << "Item Delete";
}

void EditCommandsTest::failedWriteShowsErrorAndRefreshes()
{
    QFETCH(QString, frozenTable);
    QFETCH(QString, row);
    QFETCH(QString, command);
    QFETCH(QStringList, answers);
    QFETCH(QString, title);
    // The trigger SQL follows the fixture, so the frozen table still holds its rows but refuses
    // every update.
    startWith(triggerAbortingUpdatesOf(frozenTable));
    const QString before = dump();
    QTreeWidget *tree = command == QLatin1String("actionDeleteItem") ? items() : sections();
    clickRow(tree, findRow(tree, row));

    queueAnswers(answers);
    action(command)->trigger();
    QVERIFY(answerer->allAnswered());

    // The last title and text belong to the error box opened after the refused write. Its text
    // carries the trigger's message, such as "item is frozen", and is printed if the check fails.
    QCOMPARE(answerer->titles.constLast(), title);
    QVERIFY2(answerer->texts.constLast().contains(frozenTable + QStringLiteral(" is frozen")),
             qPrintable(answerer->texts.constLast()));
    // Nothing was changed, and the window shows the file as it is.
    QCOMPARE(dump(), before);
    // The chosen row is still present. A section is still selected; for an item, all three rows
    // are listed again.
    QVERIFY(findRow(tree, row));
    if (tree == sections())
        QCOMPARE(sections()->selectedItems().value(0)->text(0), row);
    else
        QCOMPARE(items()->topLevelItemCount(), 3);
    // Both section lists match the fixture, so the trees were rebuilt from the unchanged file.
    QCOMPARE(sorted(childTexts(sections()->topLevelItem(0))),
             QStringList({"Electronics", "Empty", "Furniture"}));
    QCOMPARE(sorted(childTexts(sections()->topLevelItem(1))),
             QStringList({"Attic", "Garage", "Kitchen"}));
}

// A first run: a new file, two categories, two locations, three items (one
// with a picture), one value changed, one category deleted with a move.
void EditCommandsTest::newUserScenario()
{
    // There is no startWith here: the window is made without a fixture file, and the file is
    // created through New.
    window = std::make_unique<Vantoro>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    file = folder->filePath(QStringLiteral("home.vtro"));
    const QString picture =
        TestFiles::makePicture(folder->filePath(QStringLiteral("guitar.png")), 400, 300);

    // The chooser is answered with home and no extension; the title check expects the saved path
    // to be home.vtro in the same folder.
    answerer->chooseFile(folder->filePath(QStringLiteral("home")));
    action(QStringLiteral("actionNew"))->trigger();
    QVERIFY(answerer->allAnswered());
    QCOMPARE(window->windowTitle(), QStringLiteral("Vantoro 2.1 - ") + file);

    // Music and Tools get category ids 1 and 2, and Den and Shed get location ids 1 and 2, as the
    // final checks expect.
    for (const QString &name : {QStringLiteral("Music"), QStringLiteral("Tools")}) {
        expectNameDialog("categorynameLineEdit", name);
        action(QStringLiteral("actionAddCategory"))->trigger();
    }
    for (const QString &name : {QStringLiteral("Den"), QStringLiteral("Shed")}) {
        expectNameDialog("locationnameLineEdit", name);
        action(QStringLiteral("actionAddLocation"))->trigger();
    }
    QVERIFY(answerer->allAnswered());

    // value holds the digits typed into the value field, quantity goes to the spin box, and
    // withPicture adds the image step.
    struct NewItem
    {
        QString name;
        QString category;
        QString location;
        QString value;
        int quantity;
        bool withPicture;
    };
    const QList<NewItem> newItems = {
        {QStringLiteral("Guitar"), QStringLiteral("Music"), QStringLiteral("Den"),
         QStringLiteral("45000"), 1, true},
        {QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("Shed"),
         QStringLiteral("8999"), 1, false},
        {QStringLiteral("Saw"), QStringLiteral("Tools"), QStringLiteral("Shed"),
         QStringLiteral("2500"), 2, false},
    };
    // newItem is captured by reference, which holds because allAnswered is checked within the same
    // iteration.
    for (const NewItem &newItem : newItems) {
        expectItemDialog([&newItem](QWidget *dialog) {
            QTest::keyClicks(child<QLineEdit>(dialog, "itemnameLineEdit"), newItem.name);
            auto *category = child<QComboBox>(dialog, "categoryComboBox");
            category->setCurrentIndex(category->findText(newItem.category));
            auto *location = child<QComboBox>(dialog, "locationComboBox");
            location->setCurrentIndex(location->findText(newItem.location));
            QTest::keyClicks(child<QLineEdit>(dialog, "itemvalueLineEdit"), newItem.value);
            child<QSpinBox>(dialog, "quantitySpinBox")->setValue(newItem.quantity);
            auto *save = child<QPushButton>(dialog, "saveButton");
            // Without a picture, the dialog is saved straight away.
            if (!newItem.withPicture) {
                ModalAnswerer::clickLater(save);
                return;
            }
            // Change image opens a file chooser over the item dialog, answered by the chooseFile
            // queued after this handler. clickWhenOnTop then saves once the chooser has gone and
            // the enabled clear image button shows the picture was taken.
            auto *clearImage = child<QPushButton>(dialog, "clearimagePushButton");
            ModalAnswerer::clickLater(child<QPushButton>(dialog, "changeimageButton"));
            clickWhenOnTop(dialog, save, [clearImage]() { return clearImage->isEnabled(); });
        });
        // chooseFile is queued after expectItemDialog because the item dialog opens first and the
        // chooser opens inside it.
        if (newItem.withPicture)
            answerer->chooseFile(picture);
        action(QStringLiteral("actionAddItem"))->trigger();
        QVERIFY(answerer->allAnswered());
    }
    QCOMPARE(sorted(columnTexts(items(), 0)), QStringList({"Drill", "Guitar", "Saw"}));

    // The drill was cheaper than typed.
    QString shownValue;
    // The handler reads the value as the dialog shows it, 89.99 for the typed 8999, then retypes
    // 7950, which is saved as 79.5.
    expectItemDialog([&shownValue](QWidget *dialog) {
        auto *value = child<QLineEdit>(dialog, "itemvalueLineEdit");
        shownValue = value->text();
        value->clear();
        QTest::keyClicks(value, QStringLiteral("7950"));
        ModalAnswerer::clickLater(child<QPushButton>(dialog, "saveButton"));
    });
    doubleClickRow(items(), findRow(items(), QStringLiteral("Drill")));
    QVERIFY(answerer->waitAllAnswered());
    QCOMPARE(shownValue, QStringLiteral("89.99"));

    // Tools go into Music, then Tools is deleted.
    clickRow(sections(), findRow(sections(), QStringLiteral("Tools")));
    // Move Items on the question, then Music in the move dialog.
    queueAnswers({QStringLiteral("Move Items"), QStringLiteral("move to:Music")});
    action(QStringLiteral("actionDeleteCategory"))->trigger();
    QVERIFY(answerer->allAnswered());

    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT id, name, deleted FROM category "
                                                    "ORDER BY id;")),
             QStringLiteral("1|Music|0\n2|Tools|1"));
    QCOMPARE(TestFiles::sqlite(file, QStringLiteral("SELECT id, name, deleted FROM location "
                                                    "ORDER BY id;")),
             QStringLiteral("1|Den|0\n2|Shed|0"));
    // The typed digits are stored as 45000 to 450, 7950 to 79.5 and 2500 to 25. Every item is now
    // in category 1 and carries today's local date, and only the guitar has an image path, the
    // picture file itself.
    QCOMPARE(
        TestFiles::sqlite(file, QStringLiteral("SELECT name, categoryid, locationid, quantity, "
                                               "itemvalue, imagelocation, deleted, dateacquired = "
                                               "date('now', 'localtime') FROM item ORDER BY id;")),
        QStringLiteral("Guitar|1|1|1|450|%1|0|1\n"
                       "Drill|1|2|1|79.5||0|1\n"
                       "Saw|1|2|2|25||0|1")
            .arg(picture));
    // Only Music remains in the category tree, and all three items show it in column 2.
    QCOMPARE(sorted(childTexts(sections()->topLevelItem(0))), QStringList{QStringLiteral("Music")});
    QCOMPARE(sorted(columnTexts(items(), 2)), QStringList({"Music", "Music", "Music"}));
}

// QTEST_MAIN provides main: it calls EditCommandsTest::initMain before the application object is
// created, then runs every test function.
QTEST_MAIN(EditCommandsTest)
#include "tst_editcommands.moc"
