#include "mainwindow/vantoro.h"

#include "mainwindow/itemdetailhtml.h"
#include "storage/inventorystore.h"
#include "storage/systemdatabase.h"
#include "ui_vantoro.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QMessageBox>
#include <QStatusBar>

namespace {

const QString categoriesKey = QStringLiteral("Categories");
const QString locationsKey = QStringLiteral("Locations");
const QString fileFilter = QStringLiteral("Vantoro (*.vtro)");
const QString fileSuffix = QStringLiteral(".vtro");

QString fileDialogStart()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\");
#else
    return QDir::homePath();
#endif
}

QTreeWidgetItem *sectionRow(const QString &text, const QIcon &icon, const QVariant &key)
{
    auto *row = new QTreeWidgetItem(QStringList{text});
    row->setIcon(0, icon);
    row->setData(0, Qt::UserRole, key);
    return row;
}

} // namespace

Vantoro::Vantoro(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), ui(std::make_unique<Ui::VantoroClass>()),
      baseTitle(QStringLiteral("Vantoro 2.1"))
{
    systemDatabase = std::make_unique<SystemDatabase>();
    store = std::make_unique<InventoryStore>(systemDatabase.get());
    ui->setupUi(this);
    setWindowTitle(baseTitle);

    ui->itemsTreeWidget->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Manufacturer"),
                                          QStringLiteral("Category"), QStringLiteral("Location"),
                                          QStringLiteral("Item Value")});
    ui->itemsTreeWidget->header()->setSectionResizeMode(QHeaderView::Stretch);
    ui->sectionsTreeWidget->setHeaderLabels({QStringLiteral("Sections")});

    showMaximized();
    disableInventoryUi();
    reopenLastFile();
    refreshTrees();
    releaseDroppedRecords();
}

Vantoro::~Vantoro() = default;

// Help and about.

void Vantoro::on_actionHelp_Contents_triggered() {}

void Vantoro::on_actionAbout_Vantoro_triggered() {}

// Context menus.

void Vantoro::on_itemsTreeWidget_customContextMenuRequested(QPoint) {}

void Vantoro::on_sectionsTreeWidget_customContextMenuRequested(QPoint) {}

// View menu.

void Vantoro::on_actionAll_Items_triggered()
{
    showAllItems();
    sectionKind.clear();
}

void Vantoro::on_actionReports_triggered() {}

// Clicks in the trees.

void Vantoro::on_itemsTreeWidget_itemDoubleClicked(QTreeWidgetItem *, int) {}

void Vantoro::on_sectionsTreeWidget_itemDoubleClicked(QTreeWidgetItem *, int) {}

void Vantoro::on_itemsTreeWidget_itemClicked(QTreeWidgetItem *, int)
{
    updateCurrentItem();
    if (!currentItem)
        return;
    const QSize pane = ui->detailTextBrowser->size();
    const QSize pictureBox(int(pane.width() * 0.75), int(pane.height() * 0.75));
    ui->detailTextBrowser->setHtml(itemDetailHtml(store.get(), currentItem, pictureBox));
}

void Vantoro::on_sectionsTreeWidget_itemClicked(QTreeWidgetItem *, int)
{
    selectSection();
}

// Item commands.

void Vantoro::on_actionDeleteItem_triggered() {}

void Vantoro::on_actionEditItem_triggered() {}

// Location commands.

void Vantoro::on_actionDeleteLocation_triggered() {}

void Vantoro::on_actionEditLocation_triggered() {}

// Category commands.

void Vantoro::on_actionDeleteCategory_triggered() {}

void Vantoro::on_actionEditCategory_triggered() {}

// Add commands.

void Vantoro::on_actionAddItem_triggered() {}

void Vantoro::on_actionAddLocation_triggered() {}

void Vantoro::on_actionAddCategory_triggered() {}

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
    ui->sectionsTreeWidget->setEnabled(false);
    ui->itemsTreeWidget->setEnabled(false);
    ui->detailTextBrowser->setEnabled(false);
    ui->actionAll_Items->setEnabled(false);
    ui->actionReports->setEnabled(false);
    ui->actionAddItem->setEnabled(false);
    ui->actionEditItem->setEnabled(false);
    ui->actionDeleteItem->setEnabled(false);
    ui->actionAddCategory->setEnabled(false);
    ui->actionEditCategory->setEnabled(false);
    ui->actionDeleteCategory->setEnabled(false);
    ui->actionAddLocation->setEnabled(false);
    ui->actionEditLocation->setEnabled(false);
    ui->actionDeleteLocation->setEnabled(false);
}

void Vantoro::enableInventoryUi()
{
    ui->sectionsTreeWidget->setEnabled(true);
    ui->itemsTreeWidget->setEnabled(true);
    ui->detailTextBrowser->setEnabled(true);
    ui->actionAll_Items->setEnabled(true);
    ui->actionReports->setEnabled(true);
    ui->actionAddItem->setEnabled(true);
    ui->actionEditItem->setEnabled(true);
    ui->actionDeleteItem->setEnabled(true);
    ui->actionAddCategory->setEnabled(true);
    ui->actionEditCategory->setEnabled(true);
    ui->actionDeleteCategory->setEnabled(true);
    ui->actionAddLocation->setEnabled(true);
    ui->actionEditLocation->setEnabled(true);
    ui->actionDeleteLocation->setEnabled(true);
}

// The two trees.

void Vantoro::fillSectionsTree()
{
    currentCategory = nullptr;
    currentLocation = nullptr;
    QTreeWidget *tree = ui->sectionsTreeWidget;
    tree->setUpdatesEnabled(false);
    tree->clear();

    const QIcon categoryIcon(QStringLiteral(":/Vantoro/Resources/category.png"));
    const QIcon locationIcon(QStringLiteral(":/Vantoro/Resources/location.png"));
    categoriesRoot = sectionRow(categoriesKey, categoryIcon, categoriesKey);
    locationsRoot = sectionRow(locationsKey, locationIcon, locationsKey);

    tree->addTopLevelItem(categoriesRoot);
    QList<QTreeWidgetItem *> rows;
    rows.reserve(store->categories.size());
    for (const Category *category : std::as_const(store->categories))
        rows << sectionRow(category->name(), categoryIcon, category->id());
    categoriesRoot->addChildren(rows);

    tree->addTopLevelItem(locationsRoot);
    rows.clear();
    rows.reserve(store->locations.size());
    for (const Location *location : std::as_const(store->locations))
        rows << sectionRow(location->name(), locationIcon, location->id());
    locationsRoot->addChildren(rows);

    tree->expandAll();
    tree->setUpdatesEnabled(true);
}

void Vantoro::showAllItems()
{
    fillItemsTree([](const Item *) { return true; });
}

void Vantoro::showCategoryItems(const Category *category)
{
    const int id = category->id();
    fillItemsTree(
        [id](const Item *item) { return item->category() && item->category()->id() == id; });
}

void Vantoro::showLocationItems(const Location *location)
{
    const int id = location->id();
    fillItemsTree(
        [id](const Item *item) { return item->location() && item->location()->id() == id; });
}

void Vantoro::fillItemsTree(const std::function<bool(const Item *)> &shows)
{
    currentItem = nullptr;
    QTreeWidget *tree = ui->itemsTreeWidget;
    // Sorting stays off while the rows go in, so the tree sorts once at the
    // end, by the column and order it had before.
    tree->setUpdatesEnabled(false);
    tree->setSortingEnabled(false);
    tree->clear();
    ui->detailTextBrowser->setHtml(QString());

    const QIcon itemIcon(QStringLiteral(":/Vantoro/Resources/item.png"));
    QList<QTreeWidgetItem *> rows;
    rows.reserve(store->items.size());
    for (const Item *item : std::as_const(store->items)) {
        if (!shows(item))
            continue;
        auto *row = new QTreeWidgetItem;
        row->setText(0, item->name());
        row->setText(1, item->manufacturer());
        row->setText(2, item->category() ? item->category()->name() : QString());
        row->setText(3, item->location() ? item->location()->name() : QString());
        row->setText(4, store->moneyText(item->itemValue()));
        row->setIcon(0, itemIcon);
        for (int column = 0; column < 5; ++column)
            row->setTextAlignment(column, Qt::AlignHCenter);
        row->setData(0, Qt::UserRole, item->id());
        rows << row;
    }
    tree->addTopLevelItems(rows);

    tree->setSortingEnabled(true);
    tree->setUpdatesEnabled(true);
}

void Vantoro::refreshTrees()
{
    fillSectionsTree();
    showAllItems();
}

void Vantoro::selectSection()
{
    const QList<QTreeWidgetItem *> selected = ui->sectionsTreeWidget->selectedItems();
    for (QTreeWidgetItem *row : selected) {
        QTreeWidgetItem *parent = row->parent();
        if (parent && parent->data(0, Qt::UserRole).toString() == categoriesKey) {
            currentCategory = store->categories.value(row->data(0, Qt::UserRole).toInt());
            if (!currentCategory)
                continue;
            showCategoryItems(currentCategory);
            sectionKind = QStringLiteral("category");
        } else if (parent && parent->data(0, Qt::UserRole).toString() == locationsKey) {
            currentLocation = store->locations.value(row->data(0, Qt::UserRole).toInt());
            if (!currentLocation)
                continue;
            showLocationItems(currentLocation);
            sectionKind = QStringLiteral("location");
        } else if (!parent && row->data(0, Qt::UserRole).toString() == categoriesKey) {
            showAllItems();
            sectionKind = QStringLiteral("categoryroot");
        } else if (!parent && row->data(0, Qt::UserRole).toString() == locationsKey) {
            showAllItems();
            sectionKind = QStringLiteral("locationroot");
        }
    }
}

// The detail pane.

void Vantoro::updateCurrentItem()
{
    const QList<QTreeWidgetItem *> selected = ui->itemsTreeWidget->selectedItems();
    for (QTreeWidgetItem *row : selected)
        currentItem = store->items.value(row->data(0, Qt::UserRole).toInt());
}

// Opening files.

void Vantoro::reopenLastFile()
{
    const QString path = systemDatabase->lastFile();
    if (path.isEmpty())
        return;
    if (!store->openFile(path))
        return;
    loadAndShowFile();
    setWindowTitle(baseTitle + QStringLiteral(" - ") + store->fileName);
}

void Vantoro::openChosenFile(const QString &path)
{
    const QString previousFile = store->fileName;
    if (store->openFile(path)) {
        activateFile();
    } else if (!previousFile.isEmpty()) {
        // The store has let go of the file the window shows; show it again
        // rather than rows whose file is no longer open.
        if (previousFile != path && store->openFile(previousFile)) {
            loadAndShowFile();
            setWindowTitle(baseTitle + QStringLiteral(" - ") + store->fileName);
        } else {
            showNoFile();
        }
    }
    releaseDroppedRecords();
}

void Vantoro::activateFile()
{
    loadAndShowFile();
    systemDatabase->setLastFile(store->fileName);
    setWindowTitle(baseTitle + QStringLiteral(" - ") + store->fileName);
}

void Vantoro::loadAndShowFile()
{
    store->loadInventory();
    statusBar()->showMessage(tr("Loading data"), 2000);
    refreshTrees();
    enableInventoryUi();
}

void Vantoro::showNoFile()
{
    refreshTrees();
    disableInventoryUi();
    setWindowTitle(baseTitle);
}

void Vantoro::releaseDroppedRecords()
{
    store->releaseDroppedRecords(currentItem, currentCategory, currentLocation);
}
