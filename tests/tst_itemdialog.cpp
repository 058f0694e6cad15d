/*
 * Drives the item dialog against a real inventory file: each test builds a fresh temporary SQLite
 * file from fixture SQL, loads it into an InventoryStore and opens an ItemDialog on that store.
 * Tests find widgets by object name through child, act with simulated keys and clicks, and check
 * the widgets and the rows read back through sql. Many compare a text snapshot of the item table
 * taken before and after. Modal windows the dialog raises (message boxes, the file chooser, the
 * date calendar) are answered by a ModalAnswerer set up before the click that opens them.
 */
#include "dialogs/itemdialog.h"
#include "model/item.h"
#include "model/valueformat.h"
#include "storage/inventorystore.h"
#include "tests/calendarclicks.h"
#include "tests/modalanswerer.h"
#include "tests/shownimage.h"
#include "tests/testfiles.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {

// Fixture loaded by init for every test: category 3, "Gone", has its third column set to 1 and is
// left out of the category combo. Item 1 points at category 2 and location 2, with a date,
// quantity 3, a value with three decimals and an empty image location.
const QString twoOfEach = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Kitchen', 0), (2, 'Garage', 0), (3, 'Gone', 1);\n"
    "INSERT INTO location VALUES (1, 'Attic', 0), (2, 'Basement', 0);\n"
    "INSERT INTO item VALUES (1, 'Television', 'Acme', 'TV-1', 2, 2, 'SN-77', '2024-03-10', 3, "
    "1234567.891, '', 0);\n");

// Every stored column but the id in one query, so a single string snapshot shows a change to any
// of them.
const QString itemColumns = QStringLiteral(
    "SELECT name, manufacturer, model, categoryid, locationid, serialnumber, dateacquired, "
    "quantity, itemvalue, imagelocation, deleted FROM item");

} // namespace

class ItemDialogTest : public QObject
{
    Q_OBJECT

public:
    // Set before the application exists so QFileDialog opens as Qt's own widget window, which the
    // answerer can find and fill in, instead of a platform dialog.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

private slots:
    void init();
    void cleanup();

    void formWidgets_data();
    void formWidgets();
    void formArrangement();
    void formSettings();
    void tabOrder();
    void combosListTheStore();
    void presetSelection();
    void typingShiftsDigitsIn();
    void pastedAmountKeepsItsValue();
    void valueFieldRule_data();
    void valueFieldRule();
    void setItemFillsFormAndSavesUnchanged();
    void quantityIsKept_data();
    void quantityIsKept();
    void blankNameIsRefused_data();
    void blankNameIsRefused();
    void nameIsSavedWithoutSurroundingSpaces();
    void enterSaves();
    void newItemWithOnlyName();
    void newItemNeedsCategoryAndLocation_data();
    void newItemNeedsCategoryAndLocation();
    void failedInsertKeepsWhatWasTyped();
    void failedUpdateKeepsRow();
    void cancelWritesNothing();
    void brokenCategoryLinkIsKept();
    void preview_data();
    void preview();
    void previewOfAwkwardPath();
    void noPictureNoPreview();
    void changeImage();
    void cancelledFileDialogChangesNothing();
    void clearImage();
    void changeDateThroughCalendar();
    void unsetDateStaysUnset();
    void dateCanBeCleared();
    void calendarFromNoDateOpensOnToday();
    void changeImageOffersPictures();
    void nonPictureIsRefused();
    void closingKeepsPictureAndDate_data();
    void closingKeepsPictureAndDate();

private:
    void openInventory(const QString &extraSql);
    std::unique_ptr<ItemDialog> newDialog();
    template <typename T> T *child(const char *name) const
    {
        // Returns null when no child of that type carries the name.
        return dialog->findChild<T *>(QLatin1String(name));
    }
    // Runs a statement on the current inventory file and returns its output as text, which the
    // tests compare directly.
    QString sql(const QString &statement) const { return TestFiles::sqlite(file, statement); }

    // Held by pointer so init can make each object fresh for every test and cleanup can destroy
    // them in a set order.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<InventoryStore> store;
    std::unique_ptr<ItemDialog> dialog;
    QString file;
};

void ItemDialogTest::init()
{
    // A new directory per test keeps each test's file, pictures and triggers apart from the
    // others.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    openInventory(twoOfEach);
}

void ItemDialogTest::cleanup()
{
    // The dialog was given a raw pointer to the store, so it goes first; the store opened a file
    // inside the directory, so it goes before the directory.
    dialog.reset();
    store.reset();
    dir.reset();
}

void ItemDialogTest::openInventory(const QString &extraSql)
{
    // The dialog points at the store about to be replaced, so it is dropped before the new store
    // is made.
    dialog.reset();
    file = TestFiles::makeInventory(dir->filePath(QStringLiteral("home.vtro")), extraSql);
    store = std::make_unique<InventoryStore>(nullptr);
    QVERIFY(store->openFile(file));
    QVERIFY(store->loadInventory());
    dialog = newDialog();
}

std::unique_ptr<ItemDialog> ItemDialogTest::newDialog()
{
    // No parent, so the unique_ptr alone owns the dialog.
    return std::make_unique<ItemDialog>(nullptr, Qt::WindowFlags(), store.get());
}

void ItemDialogTest::formWidgets_data()
{
    // One row per widget of the form: its object name, the class it must inherit, and for labels
    // and push buttons the exact text, where "&" marks the mnemonic letter.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("itemnameLabel") << "itemnameLabel"
                                   << "QLabel"
                                   << "Item &Name:";
    QTest::newRow("itemnameLineEdit") << "itemnameLineEdit"
                                      << "QLineEdit"
                                      << "";
    QTest::newRow("manufacturerLabel") << "manufacturerLabel"
                                       << "QLabel"
                                       << "&Manufacturer:";
    QTest::newRow("manufacturerLineEdit") << "manufacturerLineEdit"
                                          << "QLineEdit"
                                          << "";
    QTest::newRow("modelLabel") << "modelLabel"
                                << "QLabel"
                                << "M&odel:";
    QTest::newRow("modelLineEdit") << "modelLineEdit"
                                   << "QLineEdit"
                                   << "";
    QTest::newRow("categoryLabel") << "categoryLabel"
                                   << "QLabel"
                                   << "Ca&tegory:";
    QTest::newRow("categoryComboBox") << "categoryComboBox"
                                      << "QComboBox"
                                      << "";
    QTest::newRow("locationLabel") << "locationLabel"
                                   << "QLabel"
                                   << "&Location:";
    QTest::newRow("locationComboBox") << "locationComboBox"
                                      << "QComboBox"
                                      << "";
    QTest::newRow("serialnumberLabel") << "serialnumberLabel"
                                       << "QLabel"
                                       << "Se&rial Number:";
    QTest::newRow("serialnumberLineEdit") << "serialnumberLineEdit"
                                          << "QLineEdit"
                                          << "";
    QTest::newRow("dateacquiredLabel") << "dateacquiredLabel"
                                       << "QLabel"
                                       << "&Date Acquired:";
    QTest::newRow("dateacquiredDateEdit") << "dateacquiredDateEdit"
                                          << "QDateEdit"
                                          << "";
    QTest::newRow("changedateButton") << "changedateButton"
                                      << "QPushButton"
                                      << "";
    QTest::newRow("cleardateButton") << "cleardateButton"
                                     << "QPushButton"
                                     << "Clear Dat&e";
    QTest::newRow("quantityLabel") << "quantityLabel"
                                   << "QLabel"
                                   << "&Quantity:";
    QTest::newRow("quantitySpinBox") << "quantitySpinBox"
                                     << "QSpinBox"
                                     << "";
    QTest::newRow("itemvalueLabel") << "itemvalueLabel"
                                    << "QLabel"
                                    << "Item &Value:";
    QTest::newRow("itemvalueLineEdit") << "itemvalueLineEdit"
                                       << "QLineEdit"
                                       << "";
    QTest::newRow("itemimageLabel") << "itemimageLabel"
                                    << "QLabel"
                                    << "Item &Image:";
    QTest::newRow("itemimageTextBrowser") << "itemimageTextBrowser"
                                          << "QTextBrowser"
                                          << "";
    QTest::newRow("changeimageButton") << "changeimageButton"
                                       << "QPushButton"
                                       << "Chan&ge Image";
    QTest::newRow("clearimagePushButton") << "clearimagePushButton"
                                          << "QPushButton"
                                          << "&Clear Image";
    QTest::newRow("line") << "line"
                          << "QFrame"
                          << "";
    QTest::newRow("layoutWidget") << "layoutWidget"
                                  << "QWidget"
                                  << "";
}

void ItemDialogTest::formWidgets()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    // These dialog-wide checks don't depend on the row and repeat in each one.
    QCOMPARE(dialog->objectName(), QStringLiteral("ItemDialogClass"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Item"));
    QCOMPARE(dialog->size(), QSize(473, 438));
    auto *widget = dialog->findChild<QWidget *>(name);
    QVERIFY(widget);
    // inherits also accepts subclasses of the named class.
    QVERIFY(widget->inherits(kind.toLatin1()));
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    // Widgets that are neither labels nor push buttons have their text column ignored.
    if (auto *button = qobject_cast<QPushButton *>(widget))
        QCOMPARE(button->text(), text);
}

// Two columns of labelled fields, top to bottom, over the line and the buttons.
void ItemDialogTest::formArrangement()
{
    // Widget geometry is final only once the dialog is laid out and shown.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QList<QStringList> columns = {
        {"itemnameLabel", "itemnameLineEdit", "manufacturerLabel", "manufacturerLineEdit",
         "modelLabel", "modelLineEdit", "categoryLabel", "categoryComboBox", "locationLabel",
         "locationComboBox", "serialnumberLabel", "serialnumberLineEdit", "dateacquiredLabel",
         "dateacquiredDateEdit"},
        {"quantityLabel", "quantitySpinBox", "itemvalueLabel", "itemvalueLineEdit",
         "itemimageLabel", "itemimageTextBrowser", "changeimageButton"}};
    const auto box = [this](const QString &name) {
        return dialog->findChild<QWidget *>(name)->geometry();
    };
    // Within each column every widget must end strictly above where the next begins, and the last
    // must end above the separator line.
    for (const QStringList &column : columns) {
        for (int i = 1; i < column.size(); ++i)
            QVERIFY2(box(column[i - 1]).bottom() < box(column[i]).top(), qPrintable(column[i]));
        QVERIFY(box(column.constLast()).bottom() < box(QStringLiteral("line")).top());
    }
    // Every widget of the left column lies wholly left of the right column's first label.
    for (const QString &left : columns[0])
        QVERIFY2(box(left).right() < box(QStringLiteral("quantityLabel")).left(), qPrintable(left));
    QVERIFY(box(QStringLiteral("dateacquiredDateEdit")).right() <
            box(QStringLiteral("changedateButton")).left());
    QVERIFY(box(QStringLiteral("changeimageButton")).right() <
            box(QStringLiteral("clearimagePushButton")).left());
    QVERIFY(box(QStringLiteral("line")).bottom() < box(QStringLiteral("layoutWidget")).top());
    // The preview keeps its size: its picture is fitted once, when it is set.
    QCOMPARE(box(QStringLiteral("itemimageTextBrowser")).size(), QSize(191, 191));
}

void ItemDialogTest::formSettings()
{
    auto *quantity = child<QSpinBox>("quantitySpinBox");
    QCOMPARE(quantity->minimum(), 0);
    // 2147483647 is the largest int, so any quantity from zero up fits the spin box.
    QCOMPARE(quantity->maximum(), 2147483647);
    QCOMPARE(quantity->singleStep(), 1);
    QCOMPARE(quantity->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    auto *value = child<QLineEdit>("itemvalueLineEdit");
    QCOMPARE(value->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(value->layoutDirection(), Qt::LeftToRight);
    auto *validator = qobject_cast<const QDoubleValidator *>(value->validator());
    QVERIFY(validator);
    // Parented to the dialog, so it is destroyed with it.
    QCOMPARE(validator->parent(), dialog.get());
    QCOMPARE(validator->decimals(), -1);

    auto *date = child<QDateEdit>("dateacquiredDateEdit");
    QCOMPARE(date->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    QVERIFY(!date->calendarPopup());
    // A fresh dialog starts on today's date.
    QCOMPARE(date->date(), QDate::currentDate());

    auto *browser = child<QTextBrowser>("itemimageTextBrowser");
    QCOMPARE(browser->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(browser->openExternalLinks());
    QVERIFY(!child<QComboBox>("categoryComboBox")->isEditable());
    QVERIFY(!child<QComboBox>("locationComboBox")->isEditable());
    QVERIFY(!child<QPushButton>("clearimagePushButton")->isEnabled());
    QVERIFY(child<QPushButton>("changedateButton")->text().isEmpty());

    // The button row: a fixed spacer first pushes Save and Cancel, in that order, to the right.
    auto *row = child<QHBoxLayout>("hboxLayout");
    QVERIFY(row);
    QCOMPARE(row->spacing(), 6);
    QCOMPARE(row->contentsMargins(), QMargins());
    QCOMPARE(row->count(), 3);
    QVERIFY(row->itemAt(0)->spacerItem());
    QCOMPARE(row->itemAt(0)->spacerItem()->sizeHint(), QSize(131, 31));
    QCOMPARE(row->itemAt(1)->widget(), child<QPushButton>("saveButton"));
    QCOMPARE(row->itemAt(2)->widget(), child<QPushButton>("cancelButton"));
    QCOMPARE(child<QPushButton>("saveButton")->text(), QStringLiteral("&Save"));
    QCOMPARE(child<QPushButton>("cancelButton")->text(), QStringLiteral("C&ancel"));
}

void ItemDialogTest::tabOrder()
{
    // Top to bottom, the left column before the right one, then the buttons.
    const QStringList expected = {
        "itemnameLineEdit",  "manufacturerLineEdit", "modelLineEdit",        "categoryComboBox",
        "locationComboBox",  "serialnumberLineEdit", "dateacquiredDateEdit", "changedateButton",
        "cleardateButton",   "quantitySpinBox",      "itemvalueLineEdit",    "itemimageTextBrowser",
        "changeimageButton", "clearimagePushButton", "saveButton",           "cancelButton"};
    // Walks the focus chain once round, from the name field back to it, keeping only the listed
    // widgets and each only at its first visit, so unlisted widgets in the chain, such as the
    // editors inside spin boxes, don't disturb the order.
    QStringList chain;
    QWidget *widget = child<QWidget>("itemnameLineEdit");
    do {
        if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != child<QWidget>("itemnameLineEdit"));
    QCOMPARE(chain, expected);
}

// Sections are listed by ascending id, whatever the order of their names or
// of their insertion.
void ItemDialogTest::combosListTheStore()
{
    // Rows go straight into the file; the store sees them only after loadInventory, and a new
    // dialog is built so its combos are filled from the reloaded store.
    sql(QStringLiteral("INSERT INTO category VALUES (9, 'Attic boxes', 0), (5, 'Books', 0);"
                       "INSERT INTO location VALUES (7, 'Cellar', 0), (4, 'Barn', 0);"));
    QVERIFY(store->loadInventory());
    dialog = newDialog();
    auto *categories = child<QComboBox>("categoryComboBox");
    auto *locations = child<QComboBox>("locationComboBox");
    QStringList categoryNames;
    QVariantList categoryIds;
    for (int row = 0; row < categories->count(); ++row) {
        categoryNames << categories->itemText(row);
        categoryIds << categories->itemData(row, Qt::UserRole);
        QVERIFY(categories->itemIcon(row).isNull());
    }
    // Ids 1, 2, 5, 9 in that order, although id 9 was inserted before id 5 and both names sort
    // before the others; "Gone", id 3, is left out.
    QCOMPARE(categoryNames, QStringList({"Kitchen", "Garage", "Books", "Attic boxes"}));
    QCOMPARE(categoryIds, QVariantList({1, 2, 5, 9}));
    QStringList locationNames;
    QVariantList locationIds;
    for (int row = 0; row < locations->count(); ++row) {
        locationNames << locations->itemText(row);
        locationIds << locations->itemData(row, Qt::UserRole);
    }
    QCOMPARE(locationNames, QStringList({"Attic", "Basement", "Barn", "Cellar"}));
    QCOMPARE(locationIds, QVariantList({1, 2, 4, 7}));
    // Both combos start on their first entry.
    QCOMPARE(categories->currentIndex(), 0);
    QCOMPARE(locations->currentIndex(), 0);
    QCOMPARE(categories->findText(QStringLiteral("Gone")), -1);
}

void ItemDialogTest::presetSelection()
{
    auto *categories = child<QComboBox>("categoryComboBox");
    auto *locations = child<QComboBox>("locationComboBox");
    // Choosing a location leaves the category selection where it was.
    dialog->selectLocation(2);
    QCOMPARE(locations->currentText(), QStringLiteral("Basement"));
    QCOMPARE(categories->currentIndex(), 0);
    dialog->selectCategory(2);
    QCOMPARE(categories->currentText(), QStringLiteral("Garage"));
    // Id 3 has no entry in the combo, so nothing is selected and the index is -1.
    dialog->selectCategory(3);
    QCOMPARE(categories->currentIndex(), -1);
}

void ItemDialogTest::typingShiftsDigitsIn()
{
    dialog->show();
    auto *value = child<QLineEdit>("itemvalueLineEdit");
    value->setFocus();
    QVERIFY(value->text().isEmpty());
    // Each digit enters at the right with two decimals kept: 1 shows ".1", 12 ".12", 123 "1.23",
    // 1234 "12.34", and the cursor stays at the end.
    const QStringList shown = {".1", ".12", "1.23", "12.34"};
    for (int i = 0; i < shown.size(); ++i) {
        QTest::keyClick(value, char('1' + i));
        QCOMPARE(value->text(), shown.at(i));
        QCOMPARE(value->cursorPosition(), value->text().size());
    }
    // Backspace takes the last digit back out, so 1234 becomes 123, shown as "1.23".
    QTest::keyClick(value, Qt::Key_Backspace);
    QCOMPARE(value->text(), QStringLiteral("1.23"));
}

void ItemDialogTest::valueFieldRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");
    // Only typed digits are kept, shifted in from the right: "12.3" gives the digits 1, 2, 3,
    // shown as "1.23"; "12500" shows "125.00" and is saved as 125; a lone point leaves the field
    // empty and saves 0.
    QTest::newRow("one digit") << "5"
                               << ".5"
                               << "0.5";
    QTest::newRow("point alone") << "."
                                 << ""
                                 << "0";
    QTest::newRow("point typed between") << "12.3"
                                         << "1.23"
                                         << "1.23";
    QTest::newRow("whole amount") << "12500"
                                  << "125.00"
                                  << "125";
    QTest::newRow("letters refused") << "ab7"
                                     << ".7"
                                     << "0.7";
    // A grouping comma would make the text unreadable as a number and the
    // value would be saved as 0.
    QTest::newRow("grouping comma") << "1,234.50"
                                    << "1234.50"
                                    << "1234.5";
}

void ItemDialogTest::pastedAmountKeepsItsValue()
{
    // Pasted as a whole, "1,234.50" passes the validator; its grouping comma
    // must not turn the value into an unreadable text saved as 0.
    dialog->show();
    auto *value = child<QLineEdit>("itemvalueLineEdit");
    QApplication::clipboard()->setText(QStringLiteral("1,234.50"));
    value->paste();
    QCOMPARE(value->text(), QStringLiteral("1234.50"));
    // Save refuses an item without a name, so one is typed before saving.
    QTest::keyClicks(child<QLineEdit>("itemnameLineEdit"), QStringLiteral("Lamp"));
    child<QPushButton>("saveButton")->click();
    QCOMPARE(sql(QStringLiteral("SELECT itemvalue FROM item WHERE name = 'Lamp'")),
             QStringLiteral("1234.5"));
}

void ItemDialogTest::valueFieldRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    dialog->show();
    auto *value = child<QLineEdit>("itemvalueLineEdit");
    value->setFocus();
    QTest::keyClicks(value, typed);
    QCOMPARE(value->text(), shown);
    // At most one point shows, and none when the field is empty.
    QCOMPARE(value->text().count(QLatin1Char('.')), shown.isEmpty() ? 0 : 1);

    QTest::keyClicks(child<QLineEdit>("itemnameLineEdit"), QStringLiteral("Lamp"));
    child<QPushButton>("saveButton")->click();
    QCOMPARE(sql(QStringLiteral("SELECT itemvalue FROM item WHERE name = 'Lamp'")), saved);
}

void ItemDialogTest::setItemFillsFormAndSavesUnchanged()
{
    // Item 1 of the fixture, held by the store under its id.
    Item *item = store->items.value(1);
    QVERIFY(item);
    dialog->setItem(item);
    QCOMPARE(child<QLineEdit>("itemnameLineEdit")->text(), QStringLiteral("Television"));
    QCOMPARE(child<QLineEdit>("manufacturerLineEdit")->text(), QStringLiteral("Acme"));
    QCOMPARE(child<QLineEdit>("modelLineEdit")->text(), QStringLiteral("TV-1"));
    QCOMPARE(child<QComboBox>("categoryComboBox")->currentText(), QStringLiteral("Garage"));
    QCOMPARE(child<QComboBox>("locationComboBox")->currentText(), QStringLiteral("Basement"));
    QCOMPARE(child<QLineEdit>("serialnumberLineEdit")->text(), QStringLiteral("SN-77"));
    QCOMPARE(child<QDateEdit>("dateacquiredDateEdit")->date(), QDate(2024, 3, 10));
    QCOMPARE(child<QDateEdit>("dateacquiredDateEdit")->text(), QStringLiteral("03/10/2024"));
    QCOMPARE(child<QSpinBox>("quantitySpinBox")->value(), 3);
    // The stored 1234567.891 shows rounded to two decimals.
    QCOMPARE(child<QLineEdit>("itemvalueLineEdit")->text(), QStringLiteral("1234567.89"));

    const QString before = sql(itemColumns);
    dialog->show();
    child<QPushButton>("saveButton")->click();
    QVERIFY(!dialog->isVisible());
    // Saving unchanged fields still writes the shown value, so the only difference allowed is the
    // value rounded to cents, and no row is added.
    QCOMPARE(sql(itemColumns),
             QString(before).replace(QStringLiteral("1234567.891"), QStringLiteral("1234567.89")));
    QCOMPARE(sql(QStringLiteral("SELECT itemvalue FROM item WHERE id = 1")),
             QStringLiteral("1234567.89"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM item")), QStringLiteral("1"));
}

void ItemDialogTest::quantityIsKept_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    // A stored -3 shows as 0, the spin box minimum, and the save then writes 0; 150 and the
    // largest int go through unchanged.
    QTest::newRow("above 99") << 150 << 150;
    QTest::newRow("largest") << 2147483647 << 2147483647;
    QTest::newRow("negative") << -3 << 0;
}

void ItemDialogTest::quantityIsKept()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    // Reloaded so the item handed to setItem carries the new quantity.
    sql(QStringLiteral("UPDATE item SET quantity = %1 WHERE id = 1").arg(stored));
    QVERIFY(store->loadInventory());
    dialog->setItem(store->items.value(1));
    QCOMPARE(child<QSpinBox>("quantitySpinBox")->value(), shown);
    child<QPushButton>("saveButton")->click();
    QCOMPARE(sql(QStringLiteral("SELECT quantity FROM item WHERE id = 1")), QString::number(shown));
}

void ItemDialogTest::blankNameIsRefused_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("name");
    // New and edited items alike; spaces and tabs count as blank.
    QTest::newRow("new, empty") << false << "";
    QTest::newRow("new, spaces") << false << "   ";
    QTest::newRow("edited, emptied") << true << "";
    QTest::newRow("edited, spaces") << true << " \t ";
}

// Save says why and leaves the dialog open with the cursor in the name.
void ItemDialogTest::blankNameIsRefused()
{
    QFETCH(bool, existing);
    QFETCH(QString, name);
    const QString before = sql(itemColumns);
    if (existing)
        dialog->setItem(store->items.value(1));
    dialog->show();
    auto *nameEdit = child<QLineEdit>("itemnameLineEdit");
    nameEdit->setText(name);
    // Focus is moved away first, so the later check that it is back in the name field means
    // something.
    child<QLineEdit>("modelLineEdit")->setFocus();
    ModalAnswerer answerer;
    // The answer is queued before the click that raises the message box.
    answerer.pressButton(QMessageBox::Ok);
    child<QPushButton>("saveButton")->click();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles, QStringList{"Item"});
    QCOMPARE(answerer.texts, QStringList{"Please enter a name for the item."});
    QVERIFY(dialog->isVisible());
    // Nothing accepted the dialog, so its result is still Rejected.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(dialog->focusWidget(), nameEdit);
    // The table is unchanged, even for the edited item.
    QCOMPARE(sql(itemColumns), before);
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
}

void ItemDialogTest::nameIsSavedWithoutSurroundingSpaces()
{
    dialog->setItem(store->items.value(1));
    child<QLineEdit>("itemnameLineEdit")->setText(QStringLiteral("  Big  television \t"));
    child<QPushButton>("saveButton")->click();
    // Only leading and trailing whitespace goes; the double space inside stays.
    QCOMPARE(sql(QStringLiteral("SELECT name FROM item WHERE id = 1")),
             QStringLiteral("Big  television"));
}

// Enter in a field presses Save, the one default button; no other button
// takes Enter when it gets the focus.
void ItemDialogTest::enterSaves()
{
    dialog->show();
    // Without a window manager (Xvfb) a window is active only when asked.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // Only Save may be the default button, and no other may become default on taking the focus
    // through autoDefault.
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons) {
        const bool save = button == child<QPushButton>("saveButton");
        QCOMPARE(button->isDefault(), save);
        QVERIFY2(save || !button->autoDefault(), qPrintable(button->objectName()));
    }
    auto *name = child<QLineEdit>("itemnameLineEdit");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Kettle"));
    // An answerer with no answers queued records any modal window that Enter might raise.
    ModalAnswerer answerer;
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The fixture holds item 1, so the new row gets id 2.
    QCOMPARE(sql(QStringLiteral("SELECT name FROM item WHERE id = 2")), QStringLiteral("Kettle"));
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(answerer.unexpected.join('\n')));
}

void ItemDialogTest::newItemWithOnlyName()
{
    auto *categories = child<QComboBox>("categoryComboBox");
    auto *locations = child<QComboBox>("locationComboBox");
    // The first key of each store map is the entry the combos must start on.
    const int firstCategory = store->categories.cbegin().key();
    const int firstLocation = store->locations.cbegin().key();
    QCOMPARE(categories->currentData().toInt(), firstCategory);
    QCOMPARE(locations->currentData().toInt(), firstLocation);

    dialog->show();
    QTest::keyClicks(child<QLineEdit>("itemnameLineEdit"), QStringLiteral("Kettle"));
    child<QPushButton>("saveButton")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Columns come back joined by "|": empty manufacturer and model, the preselected category and
    // location, empty serial number, today's date in ISO form, quantity 0, value 0, empty image
    // location and a last column of 0.
    QCOMPARE(sql(itemColumns + QStringLiteral(" WHERE id = 2")),
             QStringLiteral("Kettle|||%1|%2||%3|0|0||0")
                 .arg(firstCategory)
                 .arg(firstLocation)
                 .arg(QDate::currentDate().toString(Qt::ISODate)));
    // The store holds the new item too, under the same id.
    QVERIFY(store->items.contains(2));
    QCOMPARE(store->items.value(2)->name(), QStringLiteral("Kettle"));
}

void ItemDialogTest::newItemNeedsCategoryAndLocation_data()
{
    QTest::addColumn<QString>("fixture");
    // Each fixture lacks a usable category or location: only a category whose third column is 1,
    // no location at all, or an empty inventory.
    QTest::newRow("no category") << QStringLiteral("INSERT INTO location VALUES (1, 'Attic', 0);\n"
                                                   "INSERT INTO category VALUES (1, 'Gone', 1);\n");
    QTest::newRow("no location") << QStringLiteral(
        "INSERT INTO category VALUES (1, 'Tools', 0);\n");
    QTest::newRow("empty inventory") << QString();
}

void ItemDialogTest::newItemNeedsCategoryAndLocation()
{
    QFETCH(QString, fixture);
    // Replaces the file made by init with one built from this row's fixture.
    openInventory(fixture);
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ok);
    dialog->show();
    QTest::keyClicks(child<QLineEdit>("itemnameLineEdit"), QStringLiteral("Drill"));
    QTest::keyClicks(child<QLineEdit>("itemvalueLineEdit"), QStringLiteral("995"));
    child<QPushButton>("saveButton")->click();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles, QStringList{"Item"});
    QCOMPARE(answerer.texts, QStringList{"Please add a category and a location first."});
    QVERIFY(dialog->isVisible());
    QCOMPARE(child<QLineEdit>("itemnameLineEdit")->text(), QStringLiteral("Drill"));
    // The typed "995" shows as "9.95" and stays in the field after the refusal.
    QCOMPARE(child<QLineEdit>("itemvalueLineEdit")->text(), QStringLiteral("9.95"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM item")), QStringLiteral("0"));
    QVERIFY(answerer.unexpected.isEmpty());
}

void ItemDialogTest::failedInsertKeepsWhatWasTyped()
{
    // The trigger makes every insert into item fail with the given message.
    sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON item BEGIN SELECT RAISE(ABORT, "
                       "'disk quota exceeded'); END;"));
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ok);
    dialog->show();
    QTest::keyClicks(child<QLineEdit>("itemnameLineEdit"), QStringLiteral("Drill"));
    QTest::keyClicks(child<QLineEdit>("modelLineEdit"), QStringLiteral("D-9"));
    child<QPushButton>("saveButton")->click();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles, QStringList{"Item"});
    // The database's message is passed on in the text of the box.
    QVERIFY2(answerer.texts.value(0).contains(QStringLiteral("disk quota exceeded")),
             qPrintable(answerer.texts.value(0)));
    QVERIFY(dialog->isVisible());
    QCOMPARE(child<QLineEdit>("itemnameLineEdit")->text(), QStringLiteral("Drill"));
    QCOMPARE(child<QLineEdit>("modelLineEdit")->text(), QStringLiteral("D-9"));
    // Still only the fixture's item.
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM item")), QStringLiteral("1"));

    // Once the file takes writes again, the same dialog saves what was typed.
    sql(QStringLiteral("DROP TRIGGER refuse;"));
    child<QPushButton>("saveButton")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(sql(QStringLiteral("SELECT name, model FROM item WHERE id = 2")),
             QStringLiteral("Drill|D-9"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM item")), QStringLiteral("2"));
    QVERIFY(answerer.unexpected.isEmpty());
}

void ItemDialogTest::failedUpdateKeepsRow()
{
    sql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON item BEGIN SELECT RAISE(ABORT, "
                       "'file is locked'); END;"));
    // Snapshot taken with the trigger in place, before the failing save.
    const QString before = sql(itemColumns);
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ok);
    dialog->setItem(store->items.value(1));
    dialog->show();
    auto *name = child<QLineEdit>("itemnameLineEdit");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Radio"));
    child<QPushButton>("saveButton")->click();
    QVERIFY(answerer.allAnswered());
    QVERIFY(answerer.texts.value(0).contains(QStringLiteral("file is locked")));
    QVERIFY(dialog->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Radio"));
    // Neither the file nor the store's item takes the new name when the update fails.
    QCOMPARE(sql(itemColumns), before);
    QCOMPARE(store->items.value(1)->name(), QStringLiteral("Television"));
    QVERIFY(answerer.unexpected.isEmpty());
}

void ItemDialogTest::cancelWritesNothing()
{
    const QString before = sql(itemColumns);
    dialog->setItem(store->items.value(1));
    dialog->show();
    QTest::keyClicks(child<QLineEdit>("serialnumberLineEdit"), QStringLiteral("-X"));
    child<QPushButton>("cancelButton")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The typed serial number reaches neither the store's item nor the file.
    QCOMPARE(store->items.value(1)->serialNumber(), QStringLiteral("SN-77"));
    QCOMPARE(sql(itemColumns), before);
}

void ItemDialogTest::brokenCategoryLinkIsKept()
{
    // A row whose category was deleted outside the program.
    sql(QStringLiteral("UPDATE item SET categoryid = 3 WHERE id = 1"));
    QVERIFY(store->loadInventory());
    dialog->setItem(store->items.value(1));
    // Category 3 has no entry in the combo, so none is shown.
    QCOMPARE(child<QComboBox>("categoryComboBox")->currentIndex(), -1);
    dialog->show();
    QTest::keyClicks(child<QLineEdit>("modelLineEdit"), QStringLiteral("b"));
    child<QPushButton>("saveButton")->click();
    QVERIFY(!dialog->isVisible());
    // The save writes back category 3, which the combo could not show, alongside the model edit.
    QCOMPARE(sql(QStringLiteral("SELECT model, categoryid, locationid FROM item WHERE id = 1")),
             QStringLiteral("TV-1b|3|2"));
}

void ItemDialogTest::preview_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // Pictures fit a 184 by 184 square by the smaller ratio, up or down: 400 by 200 scales by 0.46
    // to 184 by 92, 100 by 400 to 46 by 184, and 50 by 50 grows 3.68 times to 184 by 184; an
    // unreadable file takes the whole square.
    QTest::newRow("wide") << QSize(400, 200) << QSize(184, 92);
    QTest::newRow("tall") << QSize(100, 400) << QSize(46, 184);
    QTest::newRow("small grows") << QSize(50, 50) << QSize(184, 184);
    QTest::newRow("unreadable") << QSize() << QSize(184, 184);
}

void ItemDialogTest::preview()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    const QString path = dir->filePath(QStringLiteral("picture.png"));
    // The unreadable row has no size and gets a file of text bytes.
    if (picture.isValid())
        TestFiles::makePicture(path, picture.width(), picture.height());
    else
        TestFiles::writeBytes(path, "not a picture");
    sql(QStringLiteral("UPDATE item SET imagelocation = '%1' WHERE id = 1").arg(path));
    QVERIFY(store->loadInventory());

    dialog->setItem(store->items.value(1));
    const QTextImageFormat image =
        ShownImage::firstIn(child<QTextBrowser>("itemimageTextBrowser")->document());
    QVERIFY(!image.name().isEmpty());
    // A plain path is used as the image name as it stands.
    QCOMPARE(image.name(), path);
    // The format's width and height are doubles, compared here as whole pixels.
    QCOMPARE(QSize(int(image.width()), int(image.height())), shown);
    QVERIFY(child<QPushButton>("clearimagePushButton")->isEnabled());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
}

void ItemDialogTest::previewOfAwkwardPath()
{
    // The folder name holds an apostrophe, "#" and "%", and the file name a "?".
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("Ann's #1 100%")));
    const QString path =
        TestFiles::makePicture(dir->filePath(QStringLiteral("Ann's #1 100%/tv?.png")), 400, 200);
    Item *item = store->items.value(1);
    item->setImageLocation(path);
    dialog->setItem(item);
    auto *browser = child<QTextBrowser>("itemimageTextBrowser");
    const QTextImageFormat image = ShownImage::firstIn(browser->document());
    // For such a path the image name is the form ValueFormat::imageSource gives, not the raw path.
    QCOMPARE(image.name(), ValueFormat::imageSource(path));
    QCOMPARE(QSize(int(image.width()), int(image.height())), QSize(184, 92));
    const QVariant loaded = browser->loadResource(QTextDocument::ImageResource, QUrl(image.name()));
    // The browser reads the very file from the encoded name.
    QVERIFY(loaded.toByteArray().startsWith("\x89PNG"));
}

void ItemDialogTest::noPictureNoPreview()
{
    dialog->setItem(store->items.value(1));
    QVERIFY(ShownImage::firstIn(child<QTextBrowser>("itemimageTextBrowser")->document())
                .name()
                .isEmpty());
    // With no picture the preview holds no text either.
    QVERIFY(child<QTextBrowser>("itemimageTextBrowser")->toPlainText().isEmpty());
    QVERIFY(!child<QPushButton>("clearimagePushButton")->isEnabled());
}

void ItemDialogTest::changeImage()
{
    const QString path =
        TestFiles::makePicture(dir->filePath(QStringLiteral("kettle.png")), 400, 200);
    Item *item = store->items.value(1);
    dialog->setItem(item);
    dialog->show();
    ModalAnswerer answerer;
    // The file dialog is to be answered with this path.
    answerer.chooseFile(path);
    child<QPushButton>("changeimageButton")->click();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles, QStringList{"Find image..."});
    // Choosing a file changes only the preview; the item keeps its empty location until Save.
    QCOMPARE(item->imageLocation(), QString());
    const QTextImageFormat image =
        ShownImage::firstIn(child<QTextBrowser>("itemimageTextBrowser")->document());
    QCOMPARE(image.name(), path);
    QCOMPARE(QSize(int(image.width()), int(image.height())), QSize(184, 92));
    QVERIFY(child<QPushButton>("clearimagePushButton")->isEnabled());

    child<QPushButton>("saveButton")->click();
    // Save puts the chosen path on the item and into the file.
    QCOMPARE(item->imageLocation(), path);
    QCOMPARE(sql(QStringLiteral("SELECT imagelocation FROM item WHERE id = 1")), path);
    QVERIFY(answerer.unexpected.isEmpty());
}

void ItemDialogTest::cancelledFileDialogChangesNothing()
{
    Item *item = store->items.value(1);
    dialog->setItem(item);
    dialog->show();
    ModalAnswerer answerer;
    // The file dialog is to be dismissed with Escape.
    answerer.pressEscape();
    child<QPushButton>("changeimageButton")->click();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(item->imageLocation(), QString());
    QVERIFY(ShownImage::firstIn(child<QTextBrowser>("itemimageTextBrowser")->document())
                .name()
                .isEmpty());
    QVERIFY(!child<QPushButton>("clearimagePushButton")->isEnabled());
    QVERIFY(answerer.unexpected.isEmpty());
}

void ItemDialogTest::clearImage()
{
    const QString path =
        TestFiles::makePicture(dir->filePath(QStringLiteral("radio.png")), 100, 100);
    sql(QStringLiteral("UPDATE item SET imagelocation = '%1' WHERE id = 1").arg(path));
    QVERIFY(store->loadInventory());
    Item *item = store->items.value(1);
    dialog->setItem(item);
    auto *clear = child<QPushButton>("clearimagePushButton");
    // Clearing empties the preview and disables its own button, but the item keeps its path until
    // Save.
    clear->click();
    QVERIFY(!clear->isEnabled());
    QCOMPARE(item->imageLocation(), path);
    QVERIFY(ShownImage::firstIn(child<QTextBrowser>("itemimageTextBrowser")->document())
                .name()
                .isEmpty());
    child<QPushButton>("saveButton")->click();
    QVERIFY(item->imageLocation().isEmpty());
    QVERIFY(!item->imageLocation().isNull());
    // quote() tells an empty string, shown as two quotes, from NULL, so this shows the cleared
    // image is saved as an empty string.
    QCOMPARE(sql(QStringLiteral("SELECT quote(imagelocation) FROM item WHERE id = 1")),
             QStringLiteral("''"));
}

void ItemDialogTest::changeDateThroughCalendar()
{
    Item *item = store->items.value(1);
    dialog->setItem(item);
    dialog->show();
    ModalAnswerer answerer;
    bool clicked = false;
    answerer.expect([&clicked](QWidget *modal) {
        auto *calendar = modal->findChild<QCalendarWidget *>(QStringLiteral("dateCalendarWidget"));
        // Runs on the calendar window, clicks day 20 of the month shown and records whether that
        // succeeded.
        clicked = calendar && CalendarClicks::clickDay(calendar, 20);
    });
    child<QPushButton>("changedateButton")->click();
    QVERIFY(clicked);
    // The item keeps March 10 until Save; only the date field shows March 20.
    QCOMPARE(item->dateAcquired(), QDate(2024, 3, 10));
    QCOMPARE(child<QDateEdit>("dateacquiredDateEdit")->date(), QDate(2024, 3, 20));
    child<QPushButton>("saveButton")->click();
    QCOMPARE(item->dateAcquired(), QDate(2024, 3, 20));
    QCOMPARE(sql(QStringLiteral("SELECT dateacquired FROM item WHERE id = 1")),
             QStringLiteral("2024-03-20"));
    QVERIFY(answerer.unexpected.isEmpty());
}

// An item without a date shows "None" and keeps no date through a save of
// another field.
void ItemDialogTest::unsetDateStaysUnset()
{
    sql(QStringLiteral("UPDATE item SET dateacquired = NULL WHERE id = 1"));
    QVERIFY(store->loadInventory());
    dialog->setItem(store->items.value(1));
    dialog->show();
    auto *date = child<QDateEdit>("dateacquiredDateEdit");
    // With no date the field shows "None", and Clear Date starts disabled.
    QCOMPARE(date->text(), QStringLiteral("None"));
    QVERIFY(!child<QPushButton>("cleardateButton")->isEnabled());
    QTest::keyClicks(child<QLineEdit>("serialnumberLineEdit"), QStringLiteral("-2"));
    child<QPushButton>("saveButton")->click();
    QVERIFY(!dialog->isVisible());
    // The table holds only the fixture's row, so the whole-table query reads it; its date stays
    // NULL.
    QCOMPARE(sql(QStringLiteral("SELECT serialnumber, quote(dateacquired) FROM item")),
             QStringLiteral("SN-77-2|NULL"));
    QVERIFY(!store->items.value(1)->dateAcquired().isValid());
}

void ItemDialogTest::dateCanBeCleared()
{
    dialog->setItem(store->items.value(1));
    dialog->show();
    auto *clear = child<QPushButton>("cleardateButton");
    QVERIFY(clear->isEnabled());
    clear->click();
    // After clearing, the field shows "None" and Clear Date is disabled again.
    QCOMPARE(child<QDateEdit>("dateacquiredDateEdit")->text(), QStringLiteral("None"));
    QVERIFY(!clear->isEnabled());
    child<QPushButton>("saveButton")->click();
    QCOMPARE(sql(QStringLiteral("SELECT quote(dateacquired) FROM item WHERE id = 1")),
             QStringLiteral("NULL"));

    // A new item starts at today; cleared, it is saved without a date.
    dialog = newDialog();
    QCOMPARE(child<QDateEdit>("dateacquiredDateEdit")->date(), QDate::currentDate());
    child<QLineEdit>("itemnameLineEdit")->setText(QStringLiteral("Kettle"));
    child<QPushButton>("cleardateButton")->click();
    child<QPushButton>("saveButton")->click();
    QCOMPARE(sql(QStringLiteral("SELECT quote(dateacquired) FROM item WHERE name = 'Kettle'")),
             QStringLiteral("NULL"));
}

// With no date set the calendar starts at today, and the day picked there
// becomes the item's date.
void ItemDialogTest::calendarFromNoDateOpensOnToday()
{
    sql(QStringLiteral("UPDATE item SET dateacquired = NULL WHERE id = 1"));
    QVERIFY(store->loadInventory());
    dialog->setItem(store->items.value(1));
    dialog->show();
    ModalAnswerer answerer;
    QDate shown;
    answerer.expect([&shown](QWidget *modal) {
        auto *calendar = modal->findChild<QCalendarWidget *>(QStringLiteral("dateCalendarWidget"));
        // Records the date the calendar opens on; the Down key then moves the selection one week
        // later.
        shown = calendar->selectedDate();
        QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Down);
    });
    child<QPushButton>("changedateButton")->click();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(shown, QDate::currentDate());
    // Today plus 7 days, the week the Down key moved to.
    QCOMPARE(child<QDateEdit>("dateacquiredDateEdit")->date(), QDate::currentDate().addDays(7));
    // Picking a date enables Clear Date again.
    QVERIFY(child<QPushButton>("cleardateButton")->isEnabled());
    child<QPushButton>("saveButton")->click();
    QCOMPARE(sql(QStringLiteral("SELECT dateacquired FROM item WHERE id = 1")),
             QDate::currentDate().addDays(7).toString(Qt::ISODate));
    QVERIFY(answerer.unexpected.isEmpty());
}

void ItemDialogTest::changeImageOffersPictures()
{
    dialog->show();
    ModalAnswerer answerer;
    QStringList filters;
    answerer.expect([&filters](QWidget *modal) {
        // Reads the filters only when the modal is a file dialog; any modal is then rejected.
        if (auto *files = qobject_cast<QFileDialog *>(modal))
            filters = files->nameFilters();
        ModalAnswerer::rejectLater(modal);
    });
    child<QPushButton>("changeimageButton")->click();
    QVERIFY(answerer.allAnswered());
    // Two filters: one for pictures first, then every file.
    QCOMPARE(filters.size(), 2);
    QVERIFY2(filters.at(0).contains(QStringLiteral("*.png")), qPrintable(filters.at(0)));
    QVERIFY2(filters.at(0).contains(QStringLiteral("*.jpg")), qPrintable(filters.at(0)));
    QCOMPARE(filters.at(1), QStringLiteral("All Files (*)"));
    QVERIFY(answerer.unexpected.isEmpty());
}

// A file that is no picture is named in a message; the picture shown before
// stays, and so does the record's.
void ItemDialogTest::nonPictureIsRefused()
{
    const QString picture =
        TestFiles::makePicture(dir->filePath(QStringLiteral("radio.png")), 100, 100);
    sql(QStringLiteral("UPDATE item SET imagelocation = '%1' WHERE id = 1").arg(picture));
    QVERIFY(store->loadInventory());
    const QString notes = dir->filePath(QStringLiteral("notes.png"));
    TestFiles::writeBytes(notes, "shopping list");
    dialog->setItem(store->items.value(1));
    dialog->show();
    ModalAnswerer answerer;
    // Two modals in order: the file dialog gets the non-picture file, then the message box naming
    // it gets Ok.
    answerer.chooseFile(notes);
    answerer.pressButton(QMessageBox::Ok);
    child<QPushButton>("changeimageButton")->click();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.titles, QStringList({"Find image...", "Item"}));
    // The path appears in the message with the platform's separators.
    QVERIFY2(answerer.texts.value(1).contains(QDir::toNativeSeparators(notes)),
             qPrintable(answerer.texts.value(1)));
    auto *preview = child<QTextBrowser>("itemimageTextBrowser");
    QCOMPARE(ShownImage::firstIn(preview->document()).name(), picture);
    // The preview's accessible description names the shown file without its folder.
    QCOMPARE(preview->accessibleDescription(), QStringLiteral("radio.png"));
    child<QPushButton>("saveButton")->click();
    QCOMPARE(sql(QStringLiteral("SELECT imagelocation FROM item WHERE id = 1")), picture);
    QVERIFY(answerer.unexpected.isEmpty());
}

void ItemDialogTest::closingKeepsPictureAndDate_data()
{
    // Three ways to close the dialog without saving.
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close button") << "close";
}

// Clear Image and a date from the calendar, then the dialog is closed without
// saving: a later edit of another field must not write either of them.
void ItemDialogTest::closingKeepsPictureAndDate()
{
    QFETCH(QString, closeBy);
    const QString path =
        TestFiles::makePicture(dir->filePath(QStringLiteral("radio.png")), 100, 100);
    sql(QStringLiteral("UPDATE item SET imagelocation = '%1' WHERE id = 1").arg(path));
    QVERIFY(store->loadInventory());
    Item *item = store->items.value(1);
    dialog->setItem(item);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Clear Image empties the preview only; the item's path stays.
    child<QPushButton>("clearimagePushButton")->click();
    ModalAnswerer answerer;
    answerer.expect([](QWidget *modal) {
        auto *calendar = modal->findChild<QCalendarWidget *>(QStringLiteral("dateCalendarWidget"));
        if (calendar)
            QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Right);
    });
    child<QPushButton>("changedateButton")->click();
    QVERIFY(answerer.allAnswered());
    QCOMPARE(child<QDateEdit>("dateacquiredDateEdit")->date(), QDate(2024, 3, 11));

    if (closeBy == QLatin1String("cancel"))
        child<QPushButton>("cancelButton")->click();
    else if (closeBy == QLatin1String("escape"))
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        dialog->close();
    QVERIFY(!dialog->isVisible());
    // Neither the cleared image nor the new date reached the item.
    QCOMPARE(item->imageLocation(), path);
    QCOMPARE(item->dateAcquired(), QDate(2024, 3, 10));

    // A new dialog on the same item must show its stored date again.
    dialog = newDialog();
    dialog->setItem(item);
    dialog->show();
    QCOMPARE(child<QDateEdit>("dateacquiredDateEdit")->date(), QDate(2024, 3, 10));
    QTest::keyClicks(child<QLineEdit>("modelLineEdit"), QStringLiteral("b"));
    child<QPushButton>("saveButton")->click();
    QVERIFY(!dialog->isVisible());
    // Saving the model edit writes the original date and image path back unchanged.
    QCOMPARE(
        sql(QStringLiteral("SELECT model, dateacquired, imagelocation FROM item WHERE id = 1")),
        QStringLiteral("TV-1b|2024-03-10|") + path);
    QVERIFY(answerer.unexpected.isEmpty());
}

QTEST_MAIN(ItemDialogTest)
#include "tst_itemdialog.moc"
