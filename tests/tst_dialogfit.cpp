/*
 * Opens each dialog, and each message box the main window's commands show, at the scale given by
 * QT_SCALE_FACTOR. It checks that no visible label, button or field is drawn smaller than its size
 * hint. Before every test function, init builds a fresh inventory with one category, one location
 * and one item in a temporary folder and loads it into a store. cleanup drops the store before the
 * folder. dialogsShowEveryText builds one dialog per data row, and calendarShowsWholeMonth checks
 * the calendar grid. commandBoxesShowEveryText drives the main window through its actions and
 * measures each modal from ModalAnswerer callbacks taken in the expected order.
 */
#include "dialogs/calendardialog.h"
#include "dialogs/categorydialog.h"
#include "dialogs/itemdialog.h"
#include "dialogs/locationdialog.h"
#include "dialogs/moveitemsdialog.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/vantoro.h"
#include "modalanswerer.h"
#include "reports/reportdialog.h"
#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"
#include "testfiles.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString fixtureSql = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Electronics', 0);\n"
    "INSERT INTO location VALUES (1, 'Kitchen', 0);\n"
    "INSERT INTO item VALUES (1, 'Television', 'Acme', 'T1', 1, 1, 'SN1', '2006-03-07', 1, 100, "
    "'', 0);\n");

// Spin boxes and combo boxes hold child widgets of their own; these are measured through the field
// itself, so cutWidgets skips them.
bool insideField(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return qobject_cast<const QAbstractSpinBox *>(parent) ||
           qobject_cast<const QComboBox *>(parent);
}

// The visible labels and buttons of dialog that are narrower or lower than
// their size hint, and the fields lower than theirs (a field's text scrolls
// sideways), each as "name (class): size < hint".
QStringList cutWidgets(const QWidget *dialog)
{
    QStringList cut;
    // findChildren searches all descendants, not just direct children.
    const QList<QWidget *> children = dialog->findChildren<QWidget *>();
    for (const QWidget *child : children) {
        // Widgets hidden within the dialog may be any size.
        if (!child->isVisibleTo(dialog) || insideField(child))
            continue;
        const auto *label = qobject_cast<const QLabel *>(child);
        const bool text = label || qobject_cast<const QAbstractButton *>(child);
        const bool field = qobject_cast<const QLineEdit *>(child) ||
                           qobject_cast<const QComboBox *>(child) ||
                           qobject_cast<const QAbstractSpinBox *>(child);
        if (!text && !field)
            continue;
        QSize needed = child->sizeHint();
        // A field is held only to its hinted height, since its text can scroll sideways.
        if (!text)
            needed.setWidth(0);
        // A wrapping label breaks its lines at the width it has.
        if (label && label->wordWrap())
            needed = QSize(0, label->heightForWidth(label->width()));
        // A label at 100x20 with a hint of 120x20 is reported as "name (QLabel): 100x20 < 120x20".
        if (child->width() < needed.width() || child->height() < needed.height()) {
            cut << QStringLiteral("%1 (%2): %3x%4 < %5x%6")
                       .arg(child->objectName(),
                            QString::fromLatin1(child->metaObject()->className()))
                       .arg(child->width())
                       .arg(child->height())
                       .arg(needed.width())
                       .arg(needed.height());
        }
    }
    return cut;
}

// The scale the test program was started with; the same tests run at 1 and 2.
qreal expectedScale()
{
    bool ok = false;
    // An unset or non-numeric variable fails the conversion and gives 1.0.
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

void verifyNothingCut(QWidget *dialog)
{
    // Confirms the dialog really is drawn at the scale under test before measuring it.
    QCOMPARE(dialog->devicePixelRatio(), expectedScale());
    const QStringList cut = cutWidgets(dialog);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

} // namespace

class DialogFitTest : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before creating the application; with native dialogs off, file
    // choosers and message boxes are Qt widgets that can be found and measured.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void init();
    void cleanup();

    void dialogsShowEveryText_data();
    void dialogsShowEveryText();
    void calendarShowsWholeMonth();
    void commandBoxesShowEveryText_data();
    void commandBoxesShowEveryText();

private:
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<InventoryStore> store;
    QString file;
};

void DialogFitTest::init()
{
    // Removes any system.db left in the working directory, so each test function starts without
    // one.
    QFile::remove(QStringLiteral("system.db"));
    folder = std::make_unique<QTemporaryDir>();
    file = TestFiles::makeInventory(folder->filePath(QStringLiteral("house.vtro")), fixtureSql);
    store = std::make_unique<InventoryStore>(nullptr);
    QVERIFY(store->openFile(file));
    QVERIFY(store->loadInventory());
}

void DialogFitTest::cleanup()
{
    // The store goes first because its file sits in the folder the second reset deletes.
    store.reset();
    folder.reset();
}

void DialogFitTest::dialogsShowEveryText_data()
{
    QTest::addColumn<QString>("dialog");
    // smallest is the least width and height the dialog may open at.
    QTest::addColumn<QSize>("smallest");
    QTest::newRow("item") << "item" << QSize(473, 438);
    QTest::newRow("category") << "category" << QSize(303, 138);
    QTest::newRow("location") << "location" << QSize(303, 138);
    QTest::newRow("move items") << "move" << QSize(229, 116);
    QTest::newRow("calendar") << "calendar" << QSize(233, 150);
    QTest::newRow("about") << "about" << QSize(342, 201);
    QTest::newRow("reports") << "reports" << QSize(742, 597);
}

void DialogFitTest::dialogsShowEveryText()
{
    QFETCH(QString, dialog);
    QFETCH(QSize, smallest);
    std::unique_ptr<QDialog> shown;
    if (dialog == QLatin1String("item")) {
        auto item = std::make_unique<ItemDialog>(nullptr, Qt::WindowFlags(), store.get());
        // Filled with the fixture's one item, so every field has text to show.
        item->setItem(store->items.value(1));
        shown = std::move(item);
    } else if (dialog == QLatin1String("category")) {
        shown = std::make_unique<CategoryDialog>(nullptr, Qt::WindowFlags(), store.get());
    } else if (dialog == QLatin1String("location")) {
        shown = std::make_unique<LocationDialog>(nullptr, Qt::WindowFlags(), store.get());
    } else if (dialog == QLatin1String("move")) {
        auto move = std::make_unique<MoveItemsDialog>(nullptr, Qt::WindowFlags());
        move->setStore(store.get());
        move->fillList(QStringLiteral("category"));
        shown = std::move(move);
    } else if (dialog == QLatin1String("calendar")) {
        shown = std::make_unique<CalendarDialog>(nullptr, Qt::WindowFlags());
    } else if (dialog == QLatin1String("about")) {
        shown = std::make_unique<AboutDialog>(nullptr, Qt::WindowFlags());
    } else {
        shown = std::make_unique<ReportDialog>(nullptr, Qt::WindowFlags(), store.get());
    }
    shown->show();
    // Waits until the window is on screen, so its layout has its final geometry before it is
    // measured.
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    verifyNothingCut(shown.get());
    // The form's first size is the smallest it opens with.
    QVERIFY2(shown->width() >= smallest.width() && shown->height() >= smallest.height(),
             qPrintable(QStringLiteral("%1x%2").arg(shown->width()).arg(shown->height())));
}

// The header row and six week rows in full, and every day name unshortened.
void DialogFitTest::calendarShowsWholeMonth()
{
    CalendarDialog dialog(nullptr, Qt::WindowFlags());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The object name QCalendarWidget gives its internal table view.
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(view);
    const QAbstractItemModel *model = view->model();
    // One header row of day names and six week rows.
    QCOMPARE(model->rowCount(), 7);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QFont font = model->data(model->index(row, 1), Qt::FontRole).value<QFont>();
        // Each row must lie fully inside the viewport, neither scrolled above it nor running past
        // its bottom, and must be at least one line of its font high.
        QVERIFY(view->rowViewportPosition(row) >= 0);
        QVERIFY2(view->rowViewportPosition(row) + view->rowHeight(row) <=
                     view->viewport()->height(),
                 qPrintable(QString::number(row)));
        QVERIFY(view->rowHeight(row) >= QFontMetrics(font).height());
    }
    // The delegate keeps a margin on each side of a cell's text.
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    // The margins are 2 × (focus frame margin + 1), so a margin of 2 gives 6 pixels; each header
    // cell must fit its day name, at its font, plus those pixels.
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex header = model->index(0, column);
        const QString name = model->data(header).toString();
        const QFont font = model->data(header, Qt::FontRole).value<QFont>();
        QVERIFY2(view->columnWidth(column) >= QFontMetrics(font).horizontalAdvance(name) + margins,
                 qPrintable(name));
    }
}

// The message boxes the window's commands show, reached through the commands.
void DialogFitTest::commandBoxesShowEveryText_data()
{
    QTest::addColumn<QString>("command");
    // titles lists the window titles of the expected boxes, in the order they appear.
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("delete a category with items")
        << "actionDeleteCategory" << QStringList{"Category Delete"};
    QTest::newRow("delete a location with items")
        << "actionDeleteLocation" << QStringList{"Location Delete"};
    // With a second category to move to: Move Items, then the move dialog.
    QTest::newRow("move items to another category")
        << "actionDeleteCategory" << QStringList{"Category Delete", "Move Items"};
    QTest::newRow("new over an existing file") << "actionNew" << QStringList{"File Create Error"};
    QTest::newRow("item without category") << "actionAddItem" << QStringList{"Add Item"};
    // The upgrade question, then the refusal after its Cancel.
    QTest::newRow("open a file that is no inventory")
        << "actionOpen" << QStringList{"Vantoro File Error"};
    QTest::newRow("open a file of a newer version")
        << "actionOpen" << QStringList{"Vantoro File Upgrade", "Vantoro File Upgrade"};
}

void DialogFitTest::commandBoxesShowEveryText()
{
    QFETCH(QString, command);
    QFETCH(QStringList, titles);
    // The window opens the file on its own, so the test's store closes it first.
    store.reset();
    if (command == QLatin1String("actionAddItem"))
        file = TestFiles::makeInventory(folder->filePath(QStringLiteral("empty.vtro")));
    // A second category gives the delete command somewhere to move the items.
    if (titles.size() == 2 && command == QLatin1String("actionDeleteCategory"))
        TestFiles::sqlite(file, QStringLiteral("INSERT INTO category VALUES (2, 'Furniture', 0);"));
    // Records the file as the last one used before the window is built.
    SystemDatabase().setLastFile(file);
    ModalAnswerer answerer;
    Vantoro window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList cut;
    QStringList shownTitles;
    // Collects each box's cut widgets and title; they are checked together after all boxes are
    // answered.
    const auto record = [&cut, &shownTitles](QWidget *modal) {
        QCOMPARE(modal->devicePixelRatio(), expectedScale());
        cut << cutWidgets(modal);
        shownTitles << modal->windowTitle();
    };
    // Measures a box, then has ModalAnswerer reject it.
    const auto checkBox = [&record](QWidget *modal) {
        record(modal);
        ModalAnswerer::rejectLater(modal);
    };
    if (command == QLatin1String("actionDeleteCategory") ||
        command == QLatin1String("actionDeleteLocation")) {
        auto *sections = window.findChild<QTreeWidget *>(QStringLiteral("sectionsTreeWidget"));
        const QString section = command == QLatin1String("actionDeleteCategory")
                                    ? QStringLiteral("Electronics")
                                    : QStringLiteral("Kitchen");
        QTreeWidgetItem *row =
            sections->findItems(section, Qt::MatchExactly | Qt::MatchRecursive).constFirst();
        // Clicks the section's row in the tree before the delete command is triggered.
        QTest::mouseClick(sections->viewport(), Qt::LeftButton, {},
                          sections->visualItemRect(row).center());
        if (titles.size() == 1) {
            answerer.expect(checkBox);
        } else {
            // For the first box, after measuring it, presses its Move Items button; this leads to
            // the move dialog, which the next callback measures and rejects.
            answerer.expect([&record](QWidget *modal) {
                record(modal);
                for (QPushButton *button : modal->findChildren<QPushButton *>()) {
                    if (button->text() == QLatin1String("Move Items"))
                        ModalAnswerer::clickLater(button);
                }
            });
            answerer.expect(checkBox);
        }
    } else if (command == QLatin1String("actionNew")) {
        // Choosing the file that already exists makes New report File Create Error.
        answerer.chooseFile(file);
        answerer.expect(checkBox);
    } else if (command == QLatin1String("actionAddItem")) {
        answerer.expect(checkBox);
    } else {
        const QString picked = folder->filePath(QStringLiteral("picked.vtro"));
        if (titles.size() == 1)
            TestFiles::writeBytes(picked, "not an inventory at all");
        else
            TestFiles::makeInventory(picked,
                                     QStringLiteral("UPDATE filedata SET version = '3.0';"));
        answerer.chooseFile(picked);
        // One callback per expected box, used in order.
        for (int box = 0; box < titles.size(); ++box)
            answerer.expect(checkBox);
    }
    // The action is found by its object name, taken from the command column.
    window.findChild<QAction *>(command)->trigger();
    QVERIFY(answerer.waitAllAnswered());
    // Comparing the whole list checks both the order and the number of boxes.
    QCOMPARE(shownTitles, titles);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // Any entry in unexpected is printed in the failure message.
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
}

QTEST_MAIN(DialogFitTest)
#include "tst_dialogfit.moc"
