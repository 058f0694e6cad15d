#pragma once

#include "mainwindow/sectionstree.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class AssistantClient;
class ItemFinder;
class Category;
class InventoryStore;
class Item;
class Location;
class QTreeWidgetItem;
class Section;
class SystemDatabase;
enum class SectionKind;

namespace Ui {
class VantoroClass;
}

// The application's one main window: the sections tree, the items tree, the
// detail pane and every command. It owns the system database and the store.
class Vantoro : public QMainWindow
{
    Q_OBJECT

public:
    explicit Vantoro(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    // Opens startFile at start-up instead of the remembered file, as the Open
    // command would; an empty text changes nothing. A relative path is taken
    // from the working directory.
    explicit Vantoro(const QString &startFile, QWidget *parent = nullptr,
                     Qt::WindowFlags flags = {});
    ~Vantoro() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_actionHelp_Contents_triggered();
    void on_actionAbout_Vantoro_triggered();
    void on_itemsTreeWidget_customContextMenuRequested(QPoint pos);
    void on_sectionsTreeWidget_customContextMenuRequested(QPoint pos);
    void on_actionAll_Items_triggered();
    void on_actionReports_triggered();
    void on_itemsTreeWidget_itemDoubleClicked(QTreeWidgetItem *row, int column);
    void on_sectionsTreeWidget_itemDoubleClicked(QTreeWidgetItem *row, int column);
    void on_itemsTreeWidget_itemClicked(QTreeWidgetItem *row, int column);
    void on_sectionsTreeWidget_itemClicked(QTreeWidgetItem *row, int column);
    void on_itemsTreeWidget_itemSelectionChanged();
    void on_sectionsTreeWidget_itemSelectionChanged();
    void on_actionDeleteItem_triggered();
    void on_actionEditItem_triggered();
    void on_actionDeleteLocation_triggered();
    void on_actionEditLocation_triggered();
    void on_actionDeleteCategory_triggered();
    void on_actionEditCategory_triggered();
    void on_actionAddItem_triggered();
    void on_actionAddLocation_triggered();
    void on_actionAddCategory_triggered();
    void on_actionExit_triggered();
    void on_actionOpen_triggered();
    void on_actionNew_triggered();
    void on_actionFind_triggered();
    void on_actionUndo_triggered();
    void on_actionSave_Copy_triggered();
    void on_actionExport_CSV_triggered();

private:
    void disableInventoryUi();
    void enableInventoryUi();
    void setInventoryUiEnabled(bool enabled);
    void updateCommandStates();
    void bindKeys();
    void tellDeleted();
    void writeDailyBackup();
    void refillForFilter();
    void chooseFirstListedItem();
    QList<const Item *> listedItems() const;
    static void triggerEnabled(QAction *action);

    void fillSectionsTree();
    void showAllItems();
    void fillItemsTree(const std::function<bool(const Item *)> &shows);
    bool updateItemRows(const QList<const Item *> &shown);
    QStringList itemRowTexts(const Item *item) const;
    void showSection(const SectionChoice &choice);
    void showChosenSection();
    void settleSectionRefill();
    void refreshTrees();

    void showChosenItem();
    Category *chosenCategory() const;
    Location *chosenLocation() const;

    void runItemDialog(Item *item);
    void runCategoryDialog(Category *category);
    void runLocationDialog(Location *location);
    void deleteSection(SectionKind kind);
    bool written(bool ok, const QString &title);
    void endItemCommand();
    void endSectionCommand();

    bool reopenLastFile();
    bool openStartFile(const QString &path);
    void openChosenFile(const QString &path);
    void activateFile();
    void loadAndShowFile();
    void showNoFile();
    void releaseDroppedRecords();

    std::unique_ptr<Ui::VantoroClass> ui;
    ItemFinder *itemFinder = nullptr;
    std::unique_ptr<SectionsTree> sectionsTree;
    AssistantClient *assistantClient = nullptr;
    QString baseTitle;
    std::unique_ptr<SystemDatabase> systemDatabase;
    std::unique_ptr<InventoryStore> store;
    bool fileShown = false;
    Item *currentItem = nullptr;
    // The section whose items the list shows; None for all items.
    SectionChoice shownSection;
    // Keys move the highlight faster than a large list refills: the list
    // follows the last row reached once the queued keys are handled.
    QTimer sectionRefill;
};
