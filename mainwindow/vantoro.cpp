#include "mainwindow/vantoro.h"

#include "dialogs/categorydialog.h"
#include "dialogs/copycommands.h"
#include "dialogs/filedialogstart.h"
#include "dialogs/itemdialog.h"
#include "dialogs/locationdialog.h"
#include "dialogs/sectiondeletion.h"
#include "dialogs/writeerror.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/assistantclient.h"
#include "mainwindow/commandkeys.h"
#include "mainwindow/itemdetailhtml.h"
#include "mainwindow/itemfinder.h"
#include "mainwindow/version.h"
#include "mainwindow/windowstate.h"
#include "model/missingpicture.h"
#include "model/valueformat.h"
#include "reports/reportdialog.h"
#include "storage/dailybackup.h"
#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"
#include "ui_vantoro.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPair>
#include <QSignalBlocker>
#include <QStatusBar>

namespace {

const QString fileFilter = QStringLiteral("Vantoro (*.vtro)");
const QString fileSuffix = QStringLiteral(".vtro");

} // namespace

Vantoro::Vantoro(QWidget *parent, Qt::WindowFlags flags) : Vantoro(QString(), parent, flags) {}

Vantoro::Vantoro(const QString &startFile, QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), ui(std::make_unique<Ui::VantoroClass>()),
      baseTitle(QStringLiteral("Vantoro ") + QLatin1String(VantoroVersion::program))
{
    systemDatabase = std::make_unique<SystemDatabase>();
    store = std::make_unique<InventoryStore>(systemDatabase.get());
    ui->setupUi(this);
    sectionsTree = std::make_unique<SectionsTree>(ui->sectionsTreeWidget);
    sectionRefill.setSingleShot(true);
    connect(&sectionRefill, &QTimer::timeout, this, &Vantoro::showChosenSection);
    setWindowTitle(baseTitle);

    ui->itemsTreeWidget->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Manufacturer"),
                                          QStringLiteral("Category"), QStringLiteral("Location"),
                                          QStringLiteral("Item Value")});
    ui->itemsTreeWidget->header()->setSectionResizeMode(QHeaderView::Stretch);
    ui->sectionsTreeWidget->setHeaderLabels({QStringLiteral("Sections")});
    itemFinder = new ItemFinder(ui->mainToolBar, statusBar());
    connect(itemFinder, &ItemFinder::filterChanged, this, &Vantoro::refillForFilter);
    connect(itemFinder, &ItemFinder::listWanted, this, &Vantoro::chooseFirstListedItem);
    bindKeys();

    if (!WindowState::restore(this, ui->itemsTreeWidget))
        showMaximized();
    disableInventoryUi();
    // The opened file has just filled both trees; filling them again would
    // show the same rows twice as slowly.
    const bool opened = startFile.isEmpty() ? reopenLastFile() : openStartFile(startFile);
    if (!opened)
        refreshTrees();
    releaseDroppedRecords();
}

Vantoro::~Vantoro() = default;

void Vantoro::closeEvent(QCloseEvent *event)
{
    WindowState::save(this, ui->itemsTreeWidget);
    QMainWindow::closeEvent(event);
}

void Vantoro::bindKeys()
{
    CommandKeys::assign(this);
    CommandKeys::nameKeysInToolTips(this);
    CommandKeys::bindRowKeys(
        ui->itemsTreeWidget, [this] { triggerEnabled(ui->actionEditItem); },
        [this] { triggerEnabled(ui->actionDeleteItem); });
    // Enter and Delete in the sections tree act on the highlighted row, a
    // category or a location; each pair of actions is enabled for its kind only.
    CommandKeys::bindRowKeys(
        ui->sectionsTreeWidget,
        [this] {
            triggerEnabled(ui->actionEditCategory);
            triggerEnabled(ui->actionEditLocation);
        },
        [this] {
            triggerEnabled(ui->actionDeleteCategory);
            triggerEnabled(ui->actionDeleteLocation);
        });
    CommandKeys::bindContextMenuKeys(ui->itemsTreeWidget);
    CommandKeys::bindContextMenuKeys(ui->sectionsTreeWidget);
}

// Down in the filter chooses the list's first (or current) row, as Down in
// the list would.
void Vantoro::chooseFirstListedItem()
{
    QTreeWidget *tree = ui->itemsTreeWidget;
    tree->setFocus();
    QTreeWidgetItem *row = tree->currentItem() ? tree->currentItem() : tree->topLevelItem(0);
    if (row)
        tree->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect);
}

void Vantoro::refillForFilter()
{
    settleSectionRefill();
    showSection(shownSection);
}

void Vantoro::on_actionFind_triggered()
{
    itemFinder->focus();
}

// The items as the list shows them, in its order.
QList<const Item *> Vantoro::listedItems() const
{
    QList<const Item *> listed;
    const QTreeWidget *tree = ui->itemsTreeWidget;
    listed.reserve(tree->topLevelItemCount());
    for (int index = 0; index < tree->topLevelItemCount(); ++index) {
        if (const Item *item =
                store->items.value(tree->topLevelItem(index)->data(0, Qt::UserRole).toInt()))
            listed << item;
    }
    return listed;
}

void Vantoro::on_actionExport_CSV_triggered()
{
    CopyCommands::exportCsv(this, listedItems());
}

void Vantoro::triggerEnabled(QAction *action)
{
    if (action->isEnabled())
        action->trigger();
}

// Help and about.

void Vantoro::on_actionHelp_Contents_triggered()
{
    const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/help");
    // A new client every time; earlier ones stay alive as children of the window.
    assistantClient = new AssistantClient(QString(), this);
    assistantClient->setArguments(
        {QStringLiteral("-profile"), help + QDir::separator() + QStringLiteral("vantoro.adp")});
    assistantClient->showPage(help + QStringLiteral("/index.html"));
}

void Vantoro::on_actionAbout_Vantoro_triggered()
{
    AboutDialog dialog(nullptr, {});
    dialog.exec();
}

// Context menus.

// A right click on a row first chooses that row as a left click does, so the
// commands act on what the user pointed at; on empty space the choice stays.
void Vantoro::on_itemsTreeWidget_customContextMenuRequested(QPoint pos)
{
    if (QTreeWidgetItem *row = ui->itemsTreeWidget->itemAt(pos))
        ui->itemsTreeWidget->setCurrentItem(row);
    QMenu menu(this);
    menu.addAction(ui->actionAddItem);
    menu.addAction(ui->actionEditItem);
    menu.addAction(ui->actionDeleteItem);
    menu.exec(ui->itemsTreeWidget->viewport()->mapToGlobal(pos));
}

// The entries follow the highlighted row: the row under the pointer, or the
// one highlighted before when the click hit empty space.
void Vantoro::on_sectionsTreeWidget_customContextMenuRequested(QPoint pos)
{
    if (QTreeWidgetItem *row = ui->sectionsTreeWidget->itemAt(pos)) {
        ui->sectionsTreeWidget->setCurrentItem(row);
        showChosenSection();
    }
    QMenu menu(this);
    switch (sectionsTree->highlighted().kind) {
    case SectionChoice::Category:
        menu.addAction(ui->actionAddItem);
        menu.addAction(ui->actionAddCategory);
        menu.addAction(ui->actionEditCategory);
        menu.addAction(ui->actionDeleteCategory);
        break;
    case SectionChoice::CategoriesRoot:
        menu.addAction(ui->actionAddCategory);
        break;
    case SectionChoice::Location:
        menu.addAction(ui->actionAddItem);
        menu.addAction(ui->actionAddLocation);
        menu.addAction(ui->actionEditLocation);
        menu.addAction(ui->actionDeleteLocation);
        break;
    case SectionChoice::LocationsRoot:
        menu.addAction(ui->actionAddLocation);
        break;
    case SectionChoice::None:
        break;
    }
    menu.exec(ui->sectionsTreeWidget->viewport()->mapToGlobal(pos));
}

// View menu.

void Vantoro::on_actionAll_Items_triggered()
{
    sectionRefill.stop();
    sectionsTree->clearHighlight();
    showSection({});
}

void Vantoro::on_actionReports_triggered()
{
    ReportDialog dialog(this, {}, store.get());
    // A dialog shown before exec() stays modeless in Qt 6: set the size or
    // the maximized state first and let exec() show it.
    if (!WindowState::restoreDialog(&dialog, QStringLiteral("reportDialog")))
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
    WindowState::saveDialog(&dialog, QStringLiteral("reportDialog"));
}

// Clicks in the trees.

void Vantoro::on_itemsTreeWidget_itemDoubleClicked(QTreeWidgetItem *row, int)
{
    if (!row)
        return;
    on_itemsTreeWidget_itemClicked(row, 0);
    if (!currentItem)
        return;
    runItemDialog(currentItem);
    endItemCommand();
}

void Vantoro::on_sectionsTreeWidget_itemDoubleClicked(QTreeWidgetItem *row, int)
{
    showChosenSection();
    if (!row)
        return;
    if (Category *category = chosenCategory()) {
        runCategoryDialog(category);
        endSectionCommand();
    } else if (Location *location = chosenLocation()) {
        runLocationDialog(location);
        endSectionCommand();
    }
}

void Vantoro::on_itemsTreeWidget_itemClicked(QTreeWidgetItem *row, int)
{
    // The press has chosen the row already, unless it was chosen before.
    if (!currentItem || row->data(0, Qt::UserRole).toInt() != currentItem->id())
        showChosenItem();
}

void Vantoro::on_sectionsTreeWidget_itemClicked(QTreeWidgetItem *, int)
{
    showChosenSection();
}

// Whatever highlights a row (a click, the keys, typing its first letters)
// chooses it, so the commands always act on the row the user sees.
void Vantoro::on_itemsTreeWidget_itemSelectionChanged()
{
    showChosenItem();
}

void Vantoro::on_sectionsTreeWidget_itemSelectionChanged()
{
    updateCommandStates();
    if (sectionsTree->highlighted().kind != SectionChoice::None)
        sectionRefill.start(0);
}

// The item highlighted in the list, shown in the detail pane.
void Vantoro::showChosenItem()
{
    currentItem = nullptr;
    const QList<QTreeWidgetItem *> selected = ui->itemsTreeWidget->selectedItems();
    if (QTreeWidgetItem *row = ui->itemsTreeWidget->currentItem(); row && selected.contains(row))
        currentItem = store->items.value(row->data(0, Qt::UserRole).toInt());
    updateCommandStates();
    if (!currentItem) {
        ui->detailTextBrowser->setHtml(QString());
        return;
    }
    const QSize pane = ui->detailTextBrowser->size();
    const QSize pictureBox(int(pane.width() * 0.75), int(pane.height() * 0.75));
    // A picture that cannot be read gets the whole box (see itemDetailHtml).
    const QString path = currentItem->imageLocation();
    const QSize picture = ValueFormat::pictureSize(path);
    MissingPicture::supply(ui->detailTextBrowser->document(), path, picture, pictureBox);
    ui->detailTextBrowser->setHtml(itemDetailHtml(store.get(), currentItem, pictureBox, picture));
}

Category *Vantoro::chosenCategory() const
{
    const SectionChoice choice = sectionsTree->highlighted();
    return choice.kind == SectionChoice::Category ? store->categories.value(choice.id) : nullptr;
}

Location *Vantoro::chosenLocation() const
{
    const SectionChoice choice = sectionsTree->highlighted();
    return choice.kind == SectionChoice::Location ? store->locations.value(choice.id) : nullptr;
}

// Item commands.

void Vantoro::on_actionDeleteItem_triggered()
{
    if (!currentItem)
        return;
    written(store->deleteItem(currentItem), QStringLiteral("Item Delete"));
    endItemCommand();
    tellDeleted();
}

// What was deleted, and that Undo brings it back.
void Vantoro::tellDeleted()
{
    if (store->canUndo())
        statusBar()->showMessage(store->lastDeleteText());
}

void Vantoro::on_actionUndo_triggered()
{
    if (!store->canUndo())
        return;
    if (written(store->undoLastDelete(), QStringLiteral("Undo"))) {
        // The list shows the section the restored rows belong to.
        shownSection =
            store->restoredItem() ? SectionChoice() : SectionChoice::of(store->restoredSection());
        statusBar()->clearMessage();
    }
    endSectionCommand();
}

void Vantoro::on_actionSave_Copy_triggered()
{
    const QString path = CopyCommands::saveCopy(this, store->fileName);
    if (!path.isEmpty()) {
        statusBar()->showMessage(
            QStringLiteral("Copy saved as %1").arg(QDir::toNativeSeparators(path)), 5000);
    }
}

// The day's backup, once the window is on screen: at 100,000 items it takes
// longer than the first screen may wait, and nothing has changed the file yet.
void Vantoro::writeDailyBackup()
{
    const QString path = store->fileName;
    QTimer::singleShot(0, this, [this, path] {
        QString error;
        if (DailyBackup::write(path, &error) == DailyBackup::Result::Failed)
            statusBar()->showMessage(DailyBackup::failureText(error));
    });
}

void Vantoro::on_actionEditItem_triggered()
{
    if (!currentItem)
        return;
    runItemDialog(currentItem);
    endItemCommand();
}

// Location commands.

void Vantoro::on_actionDeleteLocation_triggered()
{
    deleteSection(SectionKind::Location);
}

void Vantoro::on_actionEditLocation_triggered()
{
    Location *location = chosenLocation();
    if (!location)
        return;
    runLocationDialog(location);
    endSectionCommand();
}

// Category commands.

void Vantoro::on_actionDeleteCategory_triggered()
{
    deleteSection(SectionKind::Category);
}

void Vantoro::on_actionEditCategory_triggered()
{
    Category *category = chosenCategory();
    if (!category)
        return;
    runCategoryDialog(category);
    endSectionCommand();
}

// Add commands.

void Vantoro::on_actionAddItem_triggered()
{
    if (!ItemDialog::sectionsAllowNewItem(this, *store))
        return;
    runItemDialog(nullptr);
    endItemCommand();
}

void Vantoro::on_actionAddLocation_triggered()
{
    runLocationDialog(nullptr);
    endSectionCommand();
}

void Vantoro::on_actionAddCategory_triggered()
{
    runCategoryDialog(nullptr);
    endSectionCommand();
}

// File commands.

void Vantoro::on_actionExit_triggered()
{
    close();
}

void Vantoro::on_actionOpen_triggered()
{
    QFileDialog dialog(this, QStringLiteral("Open an existing file..."), fileDialogStart(),
                       fileFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    rememberFileDialogFolder(dialog.selectedFiles().constLast());
    openChosenFile(dialog.selectedFiles().constLast());
}

void Vantoro::on_actionNew_triggered()
{
    QFileDialog dialog(this, QStringLiteral("Create a new file..."), fileDialogStart(), fileFilter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // An existing name is refused below; the dialog must not offer to replace it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constLast();
    rememberFileDialogFolder(path);
    if (!path.endsWith(fileSuffix))
        path += fileSuffix;
    if (QFileInfo::exists(path)) {
        QMessageBox::critical(
            this, QStringLiteral("File Create Error"),
            QStringLiteral(
                "You cannot overwrite an existing file.\nPlease use a different file name."),
            QMessageBox::Ok);
        return;
    }
    openChosenFile(path);
}

// Enable states.

void Vantoro::disableInventoryUi()
{
    setInventoryUiEnabled(false);
}

void Vantoro::enableInventoryUi()
{
    setInventoryUiEnabled(true);
}

void Vantoro::setInventoryUiEnabled(bool enabled)
{
    fileShown = enabled;
    ui->sectionsTreeWidget->setEnabled(enabled);
    ui->itemsTreeWidget->setEnabled(enabled);
    ui->detailTextBrowser->setEnabled(enabled);
    ui->actionAll_Items->setEnabled(enabled);
    ui->actionExport_CSV->setEnabled(enabled);
    ui->actionFind->setEnabled(enabled);
    ui->actionSave_Copy->setEnabled(enabled);
    itemFinder->setEnabled(enabled);
    ui->actionReports->setEnabled(enabled);
    ui->actionAddItem->setEnabled(enabled);
    ui->actionAddCategory->setEnabled(enabled);
    ui->actionAddLocation->setEnabled(enabled);
    updateCommandStates();
}

// Edit and Delete act on the highlighted row of their kind; with none
// highlighted there is nothing they could act on.
void Vantoro::updateCommandStates()
{
    const SectionChoice chosen = sectionsTree->highlighted();
    ui->actionEditItem->setEnabled(fileShown && currentItem);
    ui->actionDeleteItem->setEnabled(fileShown && currentItem);
    const bool category = fileShown && chosen.kind == SectionChoice::Category;
    ui->actionEditCategory->setEnabled(category);
    ui->actionDeleteCategory->setEnabled(category);
    const bool location = fileShown && chosen.kind == SectionChoice::Location;
    ui->actionEditLocation->setEnabled(location);
    ui->actionDeleteLocation->setEnabled(location);
    ui->actionUndo->setEnabled(fileShown && store->canUndo());
    ui->actionUndo->setText(store->canUndo() ? QStringLiteral("&Undo ") + store->undoText()
                                             : QStringLiteral("&Undo"));
}

// The two trees.

void Vantoro::fillSectionsTree()
{
    sectionRefill.stop();
    sectionsTree->fill(*store);
    updateCommandStates();
}

void Vantoro::showAllItems()
{
    fillItemsTree([](const Item *) { return true; });
}

// Lists the items of a category or location, or all items for a top row or
// no section.
void Vantoro::showSection(const SectionChoice &choice)
{
    shownSection = choice;
    const int id = choice.id;
    if (choice.kind == SectionChoice::Category) {
        fillItemsTree(
            [id](const Item *item) { return item->category() && item->category()->id() == id; });
    } else if (choice.kind == SectionChoice::Location) {
        fillItemsTree(
            [id](const Item *item) { return item->location() && item->location()->id() == id; });
    } else {
        showAllItems();
    }
}

// A command that came before the list followed the keys leaves the list on
// the highlighted section, not on the one listed before the keys.
void Vantoro::settleSectionRefill()
{
    if (!sectionRefill.isActive())
        return;
    sectionRefill.stop();
    shownSection = sectionsTree->highlighted();
}

// The highlighted section's items; a highlighted top row lists all items.
void Vantoro::showChosenSection()
{
    sectionRefill.stop();
    const SectionChoice chosen = sectionsTree->highlighted();
    if (chosen.kind == SectionChoice::None)
        return;
    showSection(chosen);
}

QStringList Vantoro::itemRowTexts(const Item *item) const
{
    return {item->name(), item->manufacturer(), ValueFormat::categoryName(item),
            ValueFormat::locationName(item), store->moneyText(item->itemValue())};
}

void Vantoro::fillItemsTree(const std::function<bool(const Item *)> &shows)
{
    QTreeWidget *tree = ui->itemsTreeWidget;
    // A refill chooses no item; the tree's own signals would say so row by row.
    const QSignalBlocker blocker(tree);
    currentItem = nullptr;
    ui->detailTextBrowser->setHtml(QString());
    updateCommandStates();
    const QList<const Item *> shown = itemFinder->pick(store->items, shows, fileShown);
    if (updateItemRows(shown))
        return;

    // Sorting stays off while the rows go in, so the tree sorts once at the
    // end, by the column and order it had before.
    tree->setUpdatesEnabled(false);
    tree->setSortingEnabled(false);
    tree->clear();
    const QIcon itemIcon(QStringLiteral(":/Vantoro/Resources/item.png"));
    QList<QTreeWidgetItem *> rows;
    rows.reserve(shown.size());
    for (const Item *item : std::as_const(shown)) {
        auto *row = new QTreeWidgetItem(itemRowTexts(item));
        row->setIcon(0, itemIcon);
        for (int column = 0; column < row->columnCount(); ++column)
            row->setTextAlignment(column, Qt::AlignHCenter);
        row->setData(0, Qt::UserRole, item->id());
        rows << row;
    }
    tree->addTopLevelItems(rows);

    tree->setSortingEnabled(true);
    tree->setUpdatesEnabled(true);
}

bool Vantoro::updateItemRows(const QList<const Item *> &shown)
{
    // After an edit the tree mostly shows the same items again: changing the
    // texts of the rows in place spares building and sorting every row anew.
    // Where a text of the sorting column changes, the rows are built anew, so
    // that rows of equal texts keep the order a new tree gives them.
    QTreeWidget *tree = ui->itemsTreeWidget;
    if (tree->topLevelItemCount() != shown.size() || shown.isEmpty())
        return false;
    QHash<int, QTreeWidgetItem *> rows;
    rows.reserve(shown.size());
    for (int index = 0; index < tree->topLevelItemCount(); ++index) {
        QTreeWidgetItem *row = tree->topLevelItem(index);
        rows.insert(row->data(0, Qt::UserRole).toInt(), row);
    }
    const int sortColumn = tree->sortColumn();
    QList<QPair<QTreeWidgetItem *, QStringList>> changed;
    for (const Item *item : shown) {
        QTreeWidgetItem *row = rows.value(item->id());
        if (!row)
            return false;
        const QStringList texts = itemRowTexts(item);
        for (int column = 0; column < texts.size(); ++column) {
            if (row->text(column) == texts.at(column))
                continue;
            if (column == sortColumn)
                return false;
            changed.append({row, texts});
            break;
        }
    }
    // As a new tree would: nothing chosen, the first row at the top.
    tree->setCurrentItem(nullptr);
    tree->clearSelection();
    for (const auto &row : std::as_const(changed)) {
        for (int column = 0; column < row.second.size(); ++column)
            row.first->setText(column, row.second.at(column));
    }
    tree->scrollToTop();
    return true;
}

// Builds both trees anew; the section shown before stays highlighted and
// listed, or all items are listed when it is gone.
void Vantoro::refreshTrees()
{
    itemFinder->forgetTexts();
    settleSectionRefill();
    fillSectionsTree();
    if (!sectionsTree->highlight(shownSection))
        shownSection = {};
    updateCommandStates();
    showSection(shownSection);
}

// Editing commands. The dialogs write what the user saves themselves.

// Edits item, or a new item preset with the highlighted section.
void Vantoro::runItemDialog(Item *item)
{
    ItemDialog dialog(this, {}, store.get());
    const SectionChoice chosen = sectionsTree->highlighted();
    if (item)
        dialog.setItem(item);
    else if (chosen.kind == SectionChoice::Category)
        dialog.selectCategory(chosen.id);
    else if (chosen.kind == SectionChoice::Location)
        dialog.selectLocation(chosen.id);
    dialog.exec();
}

void Vantoro::runCategoryDialog(Category *category)
{
    CategoryDialog dialog(this, {}, store.get());
    if (category)
        dialog.setCategory(category);
    dialog.exec();
}

void Vantoro::runLocationDialog(Location *location)
{
    LocationDialog dialog(this, {}, store.get());
    if (location)
        dialog.setLocation(location);
    dialog.exec();
}

// The delete command of either kind, on the highlighted section.
void Vantoro::deleteSection(SectionKind kind)
{
    Section *section =
        kind == SectionKind::Category ? static_cast<Section *>(chosenCategory()) : chosenLocation();
    if (!section)
        return;
    SectionDeletion::run(this, store.get(), section);
    endSectionCommand();
    tellDeleted();
}

// Shows the file's refusal when ok is false, and passes ok on.
bool Vantoro::written(bool ok, const QString &title)
{
    if (!ok)
        WriteError::show(this, title, *store);
    return ok;
}

void Vantoro::endItemCommand()
{
    itemFinder->forgetTexts();
    settleSectionRefill();
    showSection(shownSection);
    releaseDroppedRecords();
}

void Vantoro::endSectionCommand()
{
    refreshTrees();
    releaseDroppedRecords();
}

// Opening files.

bool Vantoro::reopenLastFile()
{
    const QString path = systemDatabase->lastFile();
    if (path.isEmpty())
        return false;
    if (!store->openFile(path))
        return false;
    shownSection = {};
    loadAndShowFile();
    return true;
}

// A file named at start-up goes the way of the Open command; when it cannot
// be opened, the start goes on with the remembered file, as Open keeps the
// file that was open before.
bool Vantoro::openStartFile(const QString &path)
{
    const QFileInfo file(path);
    const QString absolutePath = file.absoluteFilePath();
    if (!file.isFile()) {
        // The Open command offers existing files only; a new, empty inventory
        // made from a mistyped name would look like lost data.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantoro File Error"),
                        QStringLiteral("The file you are trying to open does not exist:\n") +
                            absolutePath,
                        QMessageBox::Ok, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        box.exec();
        return reopenLastFile();
    }
    if (store->openFile(absolutePath)) {
        activateFile();
        return true;
    }
    // The remembered file itself was refused just now; asking again helps nobody.
    return systemDatabase->lastFile() != absolutePath && reopenLastFile();
}

void Vantoro::openChosenFile(const QString &path)
{
    const bool hadFile = !store->fileName.isEmpty();
    if (store->openFile(path))
        activateFile();
    else if (hadFile)
        // The open file itself was rejected: nothing of it may stay on show.
        showNoFile();
    releaseDroppedRecords();
}

void Vantoro::activateFile()
{
    shownSection = {};
    loadAndShowFile();
    systemDatabase->setLastFile(store->fileName);
}

void Vantoro::loadAndShowFile()
{
    // A large file takes a second or two to load and list.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store->loadInventory();
    statusBar()->showMessage(tr("Loading data"), 2000);
    enableInventoryUi();
    refreshTrees();
    setWindowTitle(baseTitle + QStringLiteral(" - ") + store->fileName);
    QApplication::restoreOverrideCursor();
    writeDailyBackup();
}

void Vantoro::showNoFile()
{
    disableInventoryUi();
    refreshTrees();
    setWindowTitle(baseTitle);
}

void Vantoro::releaseDroppedRecords()
{
    store->releaseDroppedRecords(currentItem);
}
