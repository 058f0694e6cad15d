#pragma once

#include "model/category.h"
#include "model/item.h"
#include "model/location.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QSqlQuery;
class SystemDatabase;
class UpgradeProgress;

// The open inventory file and its records. The maps mirror the file's live
// rows after every public operation; records dropped from the maps stay valid
// until the store is destroyed or releaseDroppedRecords frees them. The maps
// are ordered by id, so every list, tree and report shows records in the
// order they were created, the same at every start.
class InventoryStore
{
public:
    explicit InventoryStore(SystemDatabase *systemDatabase);
    ~InventoryStore();
    InventoryStore(const InventoryStore &) = delete;
    InventoryStore &operator=(const InventoryStore &) = delete;

    QString fileName;
    QMap<int, Item *> items;
    QMap<int, Category *> categories;
    QMap<int, Location *> locations;

    // Opening (connectFile, createSchema, openFile, fileVersion, validateSchema).
    bool connectFile(const QString &path);
    bool createSchema();
    bool openFile(const QString &path);
    QString fileVersion();
    bool validateSchema(const QString &version);
    bool loadInventory();
    bool upgradeFile(const QString &version);

    // Writing. Each returns false when the file refused a statement; the
    // database's message is then in lastErrorText().
    bool saveCategory(Category *category);
    bool saveLocation(Location *location);
    bool saveItem(Item *item);
    int lastInsertId();
    bool deleteCategory(Category *category);
    bool deleteLocation(Location *location);
    bool deleteItem(Item *item);
    bool categoryHasItems(const Category *category) const;
    bool locationHasItems(const Location *location) const;
    bool deleteCategoryItems(const Category *category);
    bool deleteLocationItems(const Location *location);
    bool moveCategoryItems(const Category *from, Category *to);
    bool moveLocationItems(const Location *from, Location *to);
    // A whole delete command in one transaction with one reload: the items
    // of the category go to moveTo (or are deleted when it is null), then
    // the category is deleted. When one row fails, no row changes.
    bool deleteCategoryWithItems(Category *category, Category *moveTo);
    bool deleteLocationWithItems(Location *location, Location *moveTo);
    QString lastErrorText() const { return m_lastErrorText; }

    // Takes over a record made elsewhere (for example by a dialog), so that it
    // lives as long as the store does.
    Category *adopt(Category *category);
    Location *adopt(Location *location);
    Item *adopt(Item *item);
    // Frees the records no map holds any more, except the ones named (and the
    // category and location of a kept item). Call only where no other pointer
    // to a dropped record is held.
    void releaseDroppedRecords(const Item *keepItem = nullptr,
                               const Category *keepCategory = nullptr,
                               const Location *keepLocation = nullptr);

    QString moneyText(double value) const;
    QString numberText(double value) const;
    QSize fitImageSize(int width, int height, int boxWidth, int boxHeight) const;

private:
    static QStringList tableStatements();
    bool isConnected() const;
    bool ensureOpen();
    bool fallBack(const QString &rejectedPath);
    void clearMaps();
    bool execute(QSqlQuery &query);
    bool keepMapsAfterFailedRead(const QSqlQuery &query);
    // Write one row without reloading; a new record gets its row id.
    bool writeCategory(Category *category);
    bool writeLocation(Location *location);
    bool writeNamedRow(const QString &updateSql, const QString &insertSql, int id,
                       const QString &name, bool deleted,
                       const std::function<void(int)> &setInsertedId);
    bool writeItem(Item *item);
    bool insertedId(int *id);
    bool runInTransaction(const std::function<bool()> &work);
    using ItemChange = std::function<void(Item *)>;
    using RecordUndo = QList<std::function<void()>>;
    QList<Item *> itemsOfCategory(int categoryId) const;
    QList<Item *> itemsAtLocation(int locationId) const;
    static void markDeleted(Item *item);
    bool rewriteItems(const QList<Item *> &selected, const ItemChange &change, RecordUndo &undo);
    bool finishBatch(bool ok, const RecordUndo &undo);
    void showFileError() const;
    bool askUpgrade(const QString &version) const;
    bool upgradeFrom12();
    bool convertFrom12(UpgradeProgress &progress);
    bool passOver(QSqlQuery &query);
    bool transactionLost() const;
    Category *insertCategory(const QString &name);
    Location *insertLocation(const QString &name);

    QString m_connectedPath;
    QString m_lastErrorText;
    QString m_lastErrorCode;
    std::vector<std::unique_ptr<Category>> m_ownedCategories;
    std::vector<std::unique_ptr<Location>> m_ownedLocations;
    std::vector<std::unique_ptr<Item>> m_ownedItems;
    SystemDatabase *m_systemDatabase;
};
