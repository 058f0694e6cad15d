/*
 * Checks the category, location, move-items and calendar dialogs. init writes an inventory whose
 * category and location tables each hold ids 1 to 3, the third flagged deleted, and opens it in a
 * fresh store; cleanup drops the store, then the folder. The tests check form layout and tab
 * order, what Save writes to the file and to the store's maps, and the messages shown for refused
 * or failed saves. Modal boxes and exec() block, so every answer is handed to a ModalAnswerer
 * before the call that opens the dialog, and its unexpected list shows any box nobody expected.
 */
#include "dialogs/calendardialog.h"
#include "dialogs/categorydialog.h"
#include "dialogs/locationdialog.h"
#include "dialogs/moveitemsdialog.h"
#include "model/item.h"
#include "storage/inventorystore.h"
#include "tests/calendarclicks.h"
#include "tests/modalanswerer.h"
#include "tests/testfiles.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Both tables hold the same names, so a clash can only come from a section of the same kind; id 3
// is the deleted one, and a new section gets id 4.
const QString sections = QStringLiteral(
    "INSERT INTO category VALUES (1, 'Kitchen', 0), (2, 'Garage', 0), (3, 'Gone', 1);\n"
    "INSERT INTO location VALUES (1, 'Kitchen', 0), (2, 'Garage', 0), (3, 'Gone', 1);\n");

// Steps along the focus chain past widgets Tab skips, such as labels and frames, and returns the
// widget Tab reaches next.
QWidget *nextTabStop(QWidget *widget)
{
    do {
        widget = widget->nextInFocusChain();
    } while (!(widget->focusPolicy() & Qt::TabFocus));
    return widget;
}

} // namespace

class SectionDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nameForm_data();
    void nameForm();
    void saveNewSection_data();
    void saveNewSection();
    void refusedName_data();
    void refusedName();
    void twinsFromTheFileKeepTheirNames_data();
    void twinsFromTheFileKeepTheirNames();
    void editShowsAndSavesName_data();
    void editShowsAndSavesName();
    void closingWritesNothing_data();
    void closingWritesNothing();
    void failedWriteKeepsWhatWasTyped_data();
    void failedWriteKeepsWhatWasTyped();

    void moveForm();
    void moveListOffersEverySection_data();
    void moveListOffersEverySection();
    void moveListOfOneCategory();
    void moveListLeavesOutTheDeletedSection_data();
    void moveListLeavesOutTheDeletedSection();
    void moveListOfUnknownKind();
    void moveChoice_data();
    void moveChoice();
    void moveClosed_data();
    void moveClosed();

    void calendarForm();
    void calendarTakesClickedDay();
    void calendarIgnoresSelectedDay();
    void calendarTakesArrowKey();
    void calendarOpensOnItemDate();
    void calendarWithoutDate();

private:
    void openInventory(const QString &extraSql);
    std::unique_ptr<QDialog> nameDialog(const QString &kind) const;
    // Runs a statement on the file through TestFiles::sqlite and returns its output, so checks see
    // what was written, not what the store holds.
    QString sql(const QString &statement) const { return TestFiles::sqlite(file, statement); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<InventoryStore> store;
    QString file;
};

void SectionDialogsTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    openInventory(sections);
}

void SectionDialogsTest::cleanup()
{
    // The store goes before the folder that holds its file.
    store.reset();
    dir.reset();
}

void SectionDialogsTest::openInventory(const QString &extraSql)
{
    // A test may call this again with its own SQL; the file is written anew and the old store is
    // destroyed when the new one replaces it.
    file = TestFiles::makeInventory(dir->filePath(QStringLiteral("home.vtro")), extraSql);
    store = std::make_unique<InventoryStore>(nullptr);
    QVERIFY(store->openFile(file));
    QVERIFY(store->loadInventory());
}

std::unique_ptr<QDialog> SectionDialogsTest::nameDialog(const QString &kind) const
{
    // Any kind but "category" gives a location dialog.
    if (kind == QLatin1String("category"))
        return std::make_unique<CategoryDialog>(nullptr, Qt::WindowFlags(), store.get());
    return std::make_unique<LocationDialog>(nullptr, Qt::WindowFlags(), store.get());
}

void SectionDialogsTest::nameForm_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("category") << "category"
                              << "Category";
    QTest::newRow("location") << "location"
                              << "Location";
}

void SectionDialogsTest::nameForm()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    const std::unique_ptr<QDialog> dialog = nameDialog(kind);
    QCOMPARE(dialog->objectName(), title + QStringLiteral("DialogClass"));
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->size(), QSize(303, 138));

    auto *label = dialog->findChild<QLabel *>(kind + QStringLiteral("nameLabel"));
    QVERIFY(label);
    // The & makes N the mnemonic; with the buddy checked below, it moves focus to the name field.
    QCOMPARE(label->text(), title + QStringLiteral(" &Name:"));
    auto *edit = dialog->findChild<QLineEdit *>(kind + QStringLiteral("nameLineEdit"));
    QVERIFY(edit);
    QVERIFY(edit->text().isEmpty());
    // No validator, so any text can be typed and every refusal comes at save time, as refusedName
    // checks.
    QCOMPARE(edit->validator(), nullptr);
    auto *line = dialog->findChild<QFrame *>(QStringLiteral("line"));
    QVERIFY(line);
    QCOMPARE(line->frameShape(), QFrame::HLine);
    QCOMPARE(line->frameShadow(), QFrame::Sunken);
    auto *layoutWidget = dialog->findChild<QWidget *>(QStringLiteral("layoutWidget"));
    QVERIFY(layoutWidget);
    // Top to bottom: the name, the line, the buttons.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(label->geometry().bottom() < edit->geometry().top());
    QVERIFY(edit->geometry().bottom() < line->geometry().top());
    QVERIFY(line->geometry().bottom() < layoutWidget->geometry().top());

    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QCOMPARE(save->text(), QStringLiteral("&Save"));
    QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(label->buddy(), edit);
    QVERIFY(save->isDefault());
    QVERIFY(!cancel->autoDefault());
    auto *row = dialog->findChild<QHBoxLayout *>(QStringLiteral("hboxLayout"));
    QCOMPARE(row->spacing(), 6);
    QCOMPARE(row->contentsMargins(), QMargins());
    QCOMPARE(row->count(), 3);
    QCOMPARE(row->itemAt(0)->spacerItem()->sizeHint(), QSize(131, 31));
    QCOMPARE(row->itemAt(1)->widget(), save);
    QCOMPARE(row->itemAt(2)->widget(), cancel);

    QCOMPARE(nextTabStop(edit), save);
    QCOMPARE(nextTabStop(save), cancel);
}

void SectionDialogsTest::saveNewSection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("category") << "category"
                              << "Tools";
    QTest::newRow("location") << "location"
                              << "Shed";
    QTest::newRow("name of the other kind") << "location"
                                            << "Tools";
    // Deleted section 3 is named Gone; a new category may reuse that name in another case.
    QTest::newRow("name of a deleted one") << "category"
                                           << "gone";
    // Quotes and a semicolon must be stored as typed, not run as SQL.
    QTest::newRow("quotes kept") << "category"
                                 << "Bob's \"best\"; DROP TABLE item;";
}

void SectionDialogsTest::saveNewSection()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    const std::unique_ptr<QDialog> dialog = nameDialog(kind);
    dialog->show();
    QTest::keyClicks(dialog->findChild<QLineEdit *>(kind + QStringLiteral("nameLineEdit")), name);
    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    // The check query doubles each single quote, so Bob's becomes Bob''s inside the literal.
    const QString quoted = QString(name).replace(QLatin1Char('\''), QStringLiteral("''"));
    // The new row is id 4, one past the deleted id 3, and is live.
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM %1 WHERE id = 4 AND name = '%2' AND "
                                "deleted = 0")
                     .arg(kind, quoted)),
             QStringLiteral("1"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM %1").arg(kind)), QStringLiteral("4"));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM item")), QStringLiteral("0"));
    // The store's map gains the same section under id 4.
    const QString inMap = kind == QLatin1String("category") ? store->categories.value(4)->name()
                                                            : store->locations.value(4)->name();
    QCOMPARE(inMap, name);
}

void SectionDialogsTest::refusedName_data()
{
    QTest::addColumn<QString>("kind");
    // editedId 0 opens a new section; any other id renames that section.
    QTest::addColumn<int>("editedId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QString blank = QStringLiteral("Please enter a name for the %1.");
    const QString twin =
        QStringLiteral("There is already a %1 named \"%2\".\nPlease choose another name.");
    for (const QString &kind : {QStringLiteral("category"), QStringLiteral("location")}) {
        const QByteArray k = kind.toLatin1();
        QTest::addRow("%s, new, empty", k.data()) << kind << 0 << "" << blank.arg(kind);
        // Spaces and a tab count as blank.
        QTest::addRow("%s, new, spaces", k.data()) << kind << 0 << "  \t" << blank.arg(kind);
        QTest::addRow("%s, renamed, empty", k.data()) << kind << 2 << "" << blank.arg(kind);
        QTest::addRow("%s, new, same name", k.data())
            << kind << 0 << "Garage" << twin.arg(kind, QStringLiteral("Garage"));
        // The clash test ignores case and surrounding spaces, and the message quotes the stored
        // name, Garage, not what was typed.
        QTest::addRow("%s, new, other case and spaces", k.data())
            << kind << 0 << " gARAGE " << twin.arg(kind, QStringLiteral("Garage"));
        // Renaming Kitchen, id 1, to garage clashes with id 2.
        QTest::addRow("%s, renamed to another's name", k.data())
            << kind << 1 << "garage" << twin.arg(kind, QStringLiteral("Garage"));
    }
}

// The dialog says why, stays open with the cursor in the name, and writes
// nothing.
void SectionDialogsTest::refusedName()
{
    QFETCH(QString, kind);
    QFETCH(int, editedId);
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QString before = sql(QStringLiteral("SELECT * FROM %1").arg(kind));
    const std::unique_ptr<QDialog> dialog = nameDialog(kind);
    // The cast matches the dialog, as nameDialog picked its type from the same kind.
    if (editedId && kind == QLatin1String("category"))
        static_cast<CategoryDialog *>(dialog.get())->setCategory(store->categories.value(editedId));
    else if (editedId)
        static_cast<LocationDialog *>(dialog.get())->setLocation(store->locations.value(editedId));
    dialog->show();
    auto *edit = dialog->findChild<QLineEdit *>(kind + QStringLiteral("nameLineEdit"));
    edit->setText(name);
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    // Focus is put on Save first, so finding it back in the name field shows the dialog moved it
    // there.
    save->setFocus();
    ModalAnswerer answerer;
    // Queued before the click, since the message box is modal and click returns only after it
    // closes.
    answerer.pressButton(QMessageBox::Ok);
    save->click();
    QVERIFY(answerer.allAnswered());
    // The message box carries the dialog's title.
    QCOMPARE(answerer.titles, QStringList{dialog->windowTitle()});
    QCOMPARE(answerer.texts, QStringList{text});
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->focusWidget(), edit);
    QCOMPARE(edit->text(), name);
    QCOMPARE(sql(QStringLiteral("SELECT * FROM %1").arg(kind)), before);
    QVERIFY(answerer.unexpected.isEmpty());
}

// Twins a file already holds stay as they are: either one saves under its
// own name. Names typed are saved without surrounding spaces.
void SectionDialogsTest::twinsFromTheFileKeepTheirNames_data()
{
    nameForm_data();
}

void SectionDialogsTest::twinsFromTheFileKeepTheirNames()
{
    QFETCH(QString, kind);
    // Written behind the store's back, so it reloads to see the twin; 'garage ' differs from
    // Garage only in case and a trailing space.
    sql(QStringLiteral("INSERT INTO %1 VALUES (4, 'garage ', 0);").arg(kind));
    QVERIFY(store->loadInventory());
    const bool isCategory = kind == QLatin1String("category");
    for (int id : {2, 4}) {
        const std::unique_ptr<QDialog> dialog = nameDialog(kind);
        if (isCategory)
            static_cast<CategoryDialog *>(dialog.get())->setCategory(store->categories.value(id));
        else
            static_cast<LocationDialog *>(dialog.get())->setLocation(store->locations.value(id));
        dialog->show();
        // Given no answers, so any message box lands in unexpected.
        ModalAnswerer answerer;
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Neither twin is refused, though each clashes with the other.
        QVERIFY(answerer.unexpected.isEmpty());
    }
    // quote() shows the trailing space of id 4 was kept.
    QCOMPARE(sql(QStringLiteral("SELECT id, quote(name) FROM %1 WHERE id IN (2, 4)").arg(kind)),
             QStringLiteral("2|'Garage'\n4|'garage '"));

    const std::unique_ptr<QDialog> dialog = nameDialog(kind);
    dialog->findChild<QLineEdit *>(kind + QStringLiteral("nameLineEdit"))
        ->setText(QStringLiteral("  Tool shed  "));
    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    // Id 5 follows the twin's id 4, and the typed spaces are gone.
    QCOMPARE(sql(QStringLiteral("SELECT quote(name) FROM %1 WHERE id = 5").arg(kind)),
             QStringLiteral("'Tool shed'"));
}

void SectionDialogsTest::editShowsAndSavesName_data()
{
    nameForm_data();
}

void SectionDialogsTest::editShowsAndSavesName()
{
    QFETCH(QString, kind);
    const bool isCategory = kind == QLatin1String("category");
    const std::unique_ptr<QDialog> dialog = nameDialog(kind);
    if (isCategory)
        static_cast<CategoryDialog *>(dialog.get())->setCategory(store->categories.value(2));
    else
        static_cast<LocationDialog *>(dialog.get())->setLocation(store->locations.value(2));
    auto *edit = dialog->findChild<QLineEdit *>(kind + QStringLiteral("nameLineEdit"));
    // setCategory or setLocation fills the field before the dialog is shown.
    QCOMPARE(edit->text(), QStringLiteral("Garage"));

    dialog->show();
    // Selecting all first makes the typing replace Garage instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Carport"));
    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QVERIFY(!dialog->isVisible());
    // Only id 2 changed; the deleted row is untouched.
    QCOMPARE(sql(QStringLiteral("SELECT id, name, deleted FROM %1").arg(kind)),
             QStringLiteral("1|Kitchen|0\n2|Carport|0\n3|Gone|1"));
    const QString inMap =
        isCategory ? store->categories.value(2)->name() : store->locations.value(2)->name();
    QCOMPARE(inMap, QStringLiteral("Carport"));
}

void SectionDialogsTest::closingWritesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    for (const QString &kind : {QStringLiteral("category"), QStringLiteral("location")}) {
        // Cancel button, Escape in the name field, and closing the window.
        for (const QString &how :
             {QStringLiteral("cancel"), QStringLiteral("escape"), QStringLiteral("close")}) {
            QTest::addRow("%s by %s", qPrintable(kind), qPrintable(how)) << kind << how;
        }
    }
}

void SectionDialogsTest::closingWritesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, how);
    const bool isCategory = kind == QLatin1String("category");
    const std::unique_ptr<QDialog> dialog = nameDialog(kind);
    Category *category = store->categories.value(1);
    Location *location = store->locations.value(1);
    if (isCategory)
        static_cast<CategoryDialog *>(dialog.get())->setCategory(category);
    else
        static_cast<LocationDialog *>(dialog.get())->setLocation(location);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *edit = dialog->findChild<QLineEdit *>(kind + QStringLiteral("nameLineEdit"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Pantry"));
    if (how == QLatin1String("cancel"))
        dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(edit, Qt::Key_Escape);
    else
        QVERIFY(dialog->close());
    QVERIFY(!dialog->isVisible());
    // Each way ends as a rejection.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The typed Pantry reached neither the store's object nor the file: names are written only on
    // Save.
    QCOMPARE(isCategory ? category->name() : location->name(), QStringLiteral("Kitchen"));
    QCOMPARE(sql(QStringLiteral("SELECT name FROM %1 WHERE id = 1").arg(kind)),
             QStringLiteral("Kitchen"));
}

void SectionDialogsTest::failedWriteKeepsWhatWasTyped_data()
{
    nameForm_data();
}

void SectionDialogsTest::failedWriteKeepsWhatWasTyped()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    // The trigger makes every insert into the table fail with that message.
    sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                       "'database or disk is full'); END;")
            .arg(kind));
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ok);
    const std::unique_ptr<QDialog> dialog = nameDialog(kind);
    dialog->show();
    auto *edit = dialog->findChild<QLineEdit *>(kind + QStringLiteral("nameLineEdit"));
    QTest::keyClicks(edit, QStringLiteral("Tools"));
    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QVERIFY(answerer.allAnswered());
    // The error box uses the dialog's title, Category or Location.
    QCOMPARE(answerer.titles, QStringList{title});
    // The message includes the database's own error text.
    QVERIFY2(answerer.texts.value(0).contains(QStringLiteral("database or disk is full")),
             qPrintable(answerer.texts.value(0)));
    QVERIFY(dialog->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("Tools"));
    // Still the three rows from init.
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM %1").arg(kind)), QStringLiteral("3"));

    // With the trigger gone, the same dialog saves the kept text as id 4.
    sql(QStringLiteral("DROP TRIGGER refuse;"));
    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(sql(QStringLiteral("SELECT id, name FROM %1 WHERE id > 3").arg(kind)),
             QStringLiteral("4|Tools"));
    QVERIFY(answerer.unexpected.isEmpty());
}

void SectionDialogsTest::moveForm()
{
    MoveItemsDialog dialog(nullptr, Qt::WindowFlags());
    QCOMPARE(dialog.objectName(), QStringLiteral("MoveItemsDialogClass"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Move Items"));
    QCOMPARE(dialog.size(), QSize(229, 116));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("movetoLabel"));
    QCOMPARE(label->text(), QStringLiteral("&Move To:"));
    auto *list = dialog.findChild<QComboBox *>(QStringLiteral("movetoComboBox"));
    QVERIFY(!list->isEditable());
    // Empty until fillList is called.
    QCOMPARE(list->count(), 0);
    auto *line = dialog.findChild<QFrame *>(QStringLiteral("line"));
    QCOMPARE(line->frameShape(), QFrame::HLine);
    QCOMPARE(line->frameShadow(), QFrame::Sunken);
    auto *layoutWidget = dialog.findChild<QWidget *>(QStringLiteral("layoutWidget"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(label->geometry().bottom() < list->geometry().top());
    QVERIFY(list->geometry().bottom() < line->geometry().top());
    QVERIFY(line->geometry().bottom() < layoutWidget->geometry().top());
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(label->buddy(), list);
    QVERIFY(ok->isDefault());
    QVERIFY(!cancel->autoDefault());
    auto *row = dialog.findChild<QHBoxLayout *>(QStringLiteral("hboxLayout"));
    QCOMPARE(row->count(), 3);
    QCOMPARE(row->itemAt(0)->spacerItem()->sizeHint(), QSize(131, 31));
    QCOMPARE(row->itemAt(1)->widget(), ok);
    QCOMPARE(row->itemAt(2)->widget(), cancel);
    // The order in which the form first created them.
    QCOMPARE(nextTabStop(ok), cancel);
    // Tab wraps from Cancel back to the list.
    QCOMPARE(nextTabStop(cancel), list);
}

void SectionDialogsTest::moveListOffersEverySection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("category") << "category";
    QTest::newRow("location") << "location";
}

// Listed by ascending id, whatever the order of names or insertion.
void SectionDialogsTest::moveListOffersEverySection()
{
    QFETCH(QString, kind);
    // Inserted as 9 before 5, and Attic sorts first by name, so neither insertion nor name order
    // gives the list expected.
    sql(QStringLiteral("INSERT INTO %1 VALUES (9, 'Attic', 0), (5, 'Barn', 0);").arg(kind));
    QVERIFY(store->loadInventory());
    const QStringList names = {"Kitchen", "Garage", "Barn", "Attic"};
    // The deleted id 3 is never offered.
    const QVariantList ids = {1, 2, 5, 9};
    MoveItemsDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setStore(store.get());
    dialog.fillList(kind);
    auto *list = dialog.findChild<QComboBox *>(QStringLiteral("movetoComboBox"));
    QStringList shownNames;
    QVariantList shownIds;
    for (int row = 0; row < list->count(); ++row) {
        shownNames << list->itemText(row);
        // Each entry's id rides in Qt::UserRole.
        shownIds << list->itemData(row, Qt::UserRole);
        QVERIFY(list->itemIcon(row).isNull());
    }
    QCOMPARE(shownNames, names);
    QCOMPARE(shownIds, ids);
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentIndex(), 0);
    // The first entry is current, so selectedId gives its id without any choice made.
    QCOMPARE(dialog.selectedId(), 1);
}

void SectionDialogsTest::moveListOfOneCategory()
{
    // A fresh inventory with one category, id 7, and nothing else.
    openInventory(QStringLiteral("INSERT INTO category VALUES (7, 'Only', 0);\n"));
    MoveItemsDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setStore(store.get());
    dialog.fillList(QStringLiteral("category"));
    auto *list = dialog.findChild<QComboBox *>(QStringLiteral("movetoComboBox"));
    QCOMPARE(list->count(), 1);
    // The one entry is also the current one.
    QCOMPARE(list->currentText(), QStringLiteral("Only"));
    QCOMPARE(dialog.selectedId(), 7);
}

void SectionDialogsTest::moveListLeavesOutTheDeletedSection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("first category") << "category" << 1 << QStringList{"Garage"};
    QTest::newRow("last location") << "location" << 2 << QStringList{"Kitchen"};
}

void SectionDialogsTest::moveListLeavesOutTheDeletedSection()
{
    QFETCH(QString, kind);
    QFETCH(int, deleted);
    QFETCH(QStringList, offered);
    // Cast to the common base so both branches of the conditional have one type.
    const Section *section = kind == QLatin1String("category")
                                 ? static_cast<const Section *>(store->categories.value(deleted))
                                 : store->locations.value(deleted);
    MoveItemsDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setStore(store.get());
    // The section passed is left out along with deleted id 3, leaving the other live one.
    dialog.fillList(kind, section);
    auto *list = dialog.findChild<QComboBox *>(QStringLiteral("movetoComboBox"));
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown << list->itemText(row);
    QCOMPARE(shown, offered);
    // The preset selection is never the left-out section.
    QVERIFY(dialog.selectedId() != deleted);
}

void SectionDialogsTest::moveListOfUnknownKind()
{
    MoveItemsDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setStore(store.get());
    // Kinds match case-sensitively: "Category" and "item" both list nothing, and selectedId is 0
    // with no entry.
    dialog.fillList(QStringLiteral("Category"));
    dialog.fillList(QStringLiteral("item"));
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("movetoComboBox"))->count(), 0);
    QCOMPARE(dialog.selectedId(), 0);
}

void SectionDialogsTest::moveChoice_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("untouched") << -1;
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
}

void SectionDialogsTest::moveChoice()
{
    QFETCH(int, row);
    MoveItemsDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setStore(store.get());
    dialog.fillList(QStringLiteral("location"));
    auto *list = dialog.findChild<QComboBox *>(QStringLiteral("movetoComboBox"));
    // Read before exec; row -1 leaves the list alone, so the first entry's id is expected:
    // Kitchen's 1, where row 1 would give Garage's 2.
    const int expected = list->itemData(row < 0 ? 0 : row).toInt();
    ModalAnswerer answerer;
    // Runs once the dialog shows inside exec; the OK click is posted to run later, while exec's
    // loop is running.
    answerer.expect([list, row](QWidget *modal) {
        if (row >= 0)
            list->setCurrentIndex(row);
        ModalAnswerer::clickLater(modal->findChild<QPushButton *>(QStringLiteral("okButton")));
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedId(), expected);
    QVERIFY(answerer.unexpected.isEmpty());
}

void SectionDialogsTest::moveClosed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close") << "close";
}

void SectionDialogsTest::moveClosed()
{
    QFETCH(QString, how);
    MoveItemsDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setStore(store.get());
    dialog.fillList(QStringLiteral("category"));
    ModalAnswerer answerer;
    if (how == QLatin1String("escape")) {
        // Escape needs no callback; the other ways close from inside exec's loop.
        answerer.pressEscape();
    } else {
        answerer.expect([how](QWidget *modal) {
            if (how == QLatin1String("cancel")) {
                ModalAnswerer::clickLater(
                    modal->findChild<QPushButton *>(QStringLiteral("cancelButton")));
            } else {
                // Queued, so close runs in exec's event loop rather than now.
                QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
            }
        });
    }
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(answerer.unexpected.isEmpty());
}

void SectionDialogsTest::calendarForm()
{
    CalendarDialog dialog(nullptr, Qt::WindowFlags());
    QCOMPARE(dialog.objectName(), QStringLiteral("CalendarDialogClass"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select a date"));
    QCOMPARE(dialog.size(), QSize(233, 150));
    // The form itself is non-modal; the other tests open it with exec.
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    auto *calendar = dialog.findChild<QCalendarWidget *>(QStringLiteral("dateCalendarWidget"));
    QVERIFY(calendar);
    QCOMPARE(dialog.layout()->indexOf(calendar), 0);
    // With no item set, today is selected.
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
}

void SectionDialogsTest::calendarTakesClickedDay()
{
    Item item;
    item.setDateAcquired(QDate(2024, 3, 10));
    CalendarDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setItem(&item);
    ModalAnswerer answerer;
    bool clicked = false;
    answerer.expect([&clicked](QWidget *modal) {
        auto *calendar = modal->findChild<QCalendarWidget *>(QStringLiteral("dateCalendarWidget"));
        // clickDay reports whether it hit a day cell, so a missing calendar or cell fails the
        // test.
        clicked = calendar && CalendarClicks::clickDay(calendar, 20);
    });
    // Clicking a new day closes the dialog and writes 20 March 2024 to the item.
    dialog.exec();
    QVERIFY(clicked);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(item.dateAcquired(), QDate(2024, 3, 20));
    QVERIFY(answerer.unexpected.isEmpty());
}

void SectionDialogsTest::calendarIgnoresSelectedDay()
{
    Item item;
    item.setDateAcquired(QDate(2024, 3, 10));
    CalendarDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setItem(&item);
    ModalAnswerer answerer;
    bool clicked = false;
    bool stayedOpen = false;
    answerer.expect([&clicked, &stayedOpen](QWidget *modal) {
        auto *calendar = modal->findChild<QCalendarWidget *>(QStringLiteral("dateCalendarWidget"));
        clicked = calendar && CalendarClicks::clickDay(calendar, 10);
        // Lets any close caused by the click run before the check; the dialog is then rejected so
        // exec returns.
        QCoreApplication::processEvents();
        stayedOpen = modal->isVisible();
        ModalAnswerer::rejectLater(modal);
    });
    dialog.exec();
    QVERIFY(clicked);
    QVERIFY(stayedOpen);
    QCOMPARE(item.dateAcquired(), QDate(2024, 3, 10));
    QVERIFY(answerer.unexpected.isEmpty());
}

void SectionDialogsTest::calendarTakesArrowKey()
{
    Item item;
    item.setDateAcquired(QDate(2024, 3, 10));
    CalendarDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setItem(&item);
    ModalAnswerer answerer;
    answerer.expect([](QWidget *modal) {
        auto *calendar = modal->findChild<QCalendarWidget *>(QStringLiteral("dateCalendarWidget"));
        // Down moves the selection one week, 10 to 17 March; exec returning with nothing else
        // closing it shows the key change alone closed the dialog and set the date.
        QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Down);
    });
    dialog.exec();
    QCOMPARE(item.dateAcquired(), QDate(2024, 3, 17));
    QVERIFY(answerer.unexpected.isEmpty());
}

void SectionDialogsTest::calendarOpensOnItemDate()
{
    Item item;
    item.setDateAcquired(QDate(2019, 11, 5));
    CalendarDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setItem(&item);
    auto *calendar = dialog.findChild<QCalendarWidget *>(QStringLiteral("dateCalendarWidget"));
    // setItem selects the item's date without changing the item.
    QCOMPARE(calendar->selectedDate(), QDate(2019, 11, 5));
    QCOMPARE(item.dateAcquired(), QDate(2019, 11, 5));
    ModalAnswerer answerer;
    QDate shown;
    answerer.expect([&shown, calendar](QWidget *modal) {
        shown = calendar->selectedDate();
        // Closing the window rejects and leaves the date as it was.
        QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(shown, QDate(2019, 11, 5));
    QCOMPARE(item.dateAcquired(), QDate(2019, 11, 5));
    QVERIFY(answerer.unexpected.isEmpty());
}

void SectionDialogsTest::calendarWithoutDate()
{
    Item item;
    CalendarDialog dialog(nullptr, Qt::WindowFlags());
    dialog.setItem(&item);
    auto *calendar = dialog.findChild<QCalendarWidget *>(QStringLiteral("dateCalendarWidget"));
    // With no date on the item, today is selected; Escape leaves the date invalid.
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    ModalAnswerer answerer;
    answerer.pressEscape();
    dialog.exec();
    QVERIFY(answerer.allAnswered());
    QVERIFY(!item.dateAcquired().isValid());
    QVERIFY(answerer.unexpected.isEmpty());
}

QTEST_MAIN(SectionDialogsTest)
#include "tst_sectiondialogs.moc"
