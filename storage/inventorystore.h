#pragma once

#include "model/category.h"
#include "model/item.h"
#include "model/location.h"
#include "storage/deleteundo.h"
#include "storage/inventoryfile.h"
#include "storage/recordkeeper.h"
#include "storage/recordwriter.h"
#include "storage/statementrunner.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <functional>

class SystemDatabase;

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

    // Writing. Each returns false when the file refused a statement or could
    // not be read again after the change; the database's message is then in
    // lastErrorText().
    bool saveCategory(Category *category);
    bool saveLocation(Location *location);
    bool saveItem(Item *item);
    // A category or a location, as its kind says.
    bool saveSection(Section *section);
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
    // The same for a category or a location, as its kind says.
    bool deleteSection(Section *section);
    bool sectionHasItems(const Section *section) const;
    bool deleteSectionWithItems(Section *section, Section *moveTo);
    QString lastErrorText() const { return m_statements.errorText(); }
    // Whether the last write that returned false is in the file all the
    // same: only reading the file again afterwards failed.
    bool lastChangeWritten() const { return m_changeWritten; }

    // Undo of the last delete of this session: Delete Item, or a category or
    // location deleted with its items (deleted or moved). Any other write,
    // and opening another file, ends it.
    bool canUndo() const { return !m_undo.isEmpty(); }
    // What Undo takes back, e.g. "Delete Item “Sofa”"; empty when nothing.
    QString undoText() const { return m_undo.undoText(); }
    // What the last delete did and that Ctrl+Z brings it back; empty when
    // nothing can be undone.
    QString lastDeleteText() const { return m_undo.doneText(); }
    // Puts back exactly the rows the last delete changed, in one
    // transaction, and reloads. When the file refuses, nothing changes and
    // the undo stays available.
    bool undoLastDelete();
    // After undoLastDelete: the section it brought back (for Delete Item,
    // the item's category) and the item of a Delete Item; null when none.
    Section *restoredSection() const;
    Item *restoredItem() const;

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
    using ItemChange = std::function<void(Item *)>;
    using RecordUndo = QList<std::function<void()>>;

    bool isConnected() const;
    bool ensureOpen();
    bool createFile(const QString &path);
    bool fallBack(const QString &rejectedPath);
    void clearMaps();
    void showFileError(const QString &text) const;
    bool askUpgrade(const QString &version) const;
    bool backUpBeforeUpgrade(const QString &path) const;
    QList<Item *> itemsIn(const Section *section) const;
    bool rewriteSectionItems(const Section *section, const ItemChange &change);
    static void markDeleted(Item *item);
    bool rewriteItems(const QList<Item *> &selected, const ItemChange &change, RecordUndo &undo);
    bool finishBatch(bool ok, const RecordUndo &undo);
    // Reads the file again after a write; false when either failed.
    bool reloadAfter(bool written);

    InventoryFile m_file;
    StatementRunner m_statements;
    RecordWriter m_writer{&m_statements};
    RecordKeeper m_records;
    SystemDatabase *m_systemDatabase;
    bool m_changeWritten = false;
    DeleteUndo m_undo;
    DeleteUndo::Target m_restored;
};
