#include "storage/inventorystore.h"

#include "model/valueformat.h"
#include "storage/sharedconnection.h"

#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

const Qt::WindowFlags boxFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
const QString currentVersion = QStringLiteral("2.1");

int countColumns(const QSqlDatabase &db, const QString &sql, const QStringList &expected)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        return 0;
    const QSqlRecord record = query.record();
    int count = 0;
    for (int i = 0; i < record.count(); ++i) {
        if (expected.contains(record.fieldName(i)))
            ++count;
    }
    return count;
}

template <typename Record>
void keepAlive(std::vector<std::unique_ptr<Record>> &owned, const QSet<const void *> &keep)
{
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [&keep](const std::unique_ptr<Record> &record) {
                                   return !keep.contains(record.get());
                               }),
                owned.end());
}

template <typename Record>
Record *adoptInto(std::vector<std::unique_ptr<Record>> &owned, Record *record)
{
    if (!record)
        return nullptr;
    const bool known =
        std::any_of(owned.rbegin(), owned.rend(), [record](const std::unique_ptr<Record> &owner) {
            return owner.get() == record;
        });
    if (!known)
        owned.emplace_back(record);
    return record;
}

} // namespace

InventoryStore::InventoryStore(SystemDatabase *systemDatabase) : m_systemDatabase(systemDatabase) {}

InventoryStore::~InventoryStore() = default;

bool InventoryStore::connectFile(const QString &path)
{
    m_connectedPath = path;
    return SharedConnection::connectTo(path);
}

QStringList InventoryStore::tableStatements()
{
    return {QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT NULL, "
                           "manufacturer VARCHAR(100), model VARCHAR(100), categoryid INTEGER, "
                           "locationid INTEGER, serialnumber VARCHAR(100), dateacquired DATE, "
                           "quantity INTEGER, itemvalue DECIMAL, imagelocation VARCHAR(200), "
                           "deleted BOOL);"),
            QStringLiteral("CREATE TABLE category (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT "
                           "NULL, deleted BOOL);"),
            QStringLiteral("CREATE TABLE location (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT "
                           "NULL, deleted BOOL);"),
            QStringLiteral("CREATE TABLE filedata( firstname varchar(50), lastname varchar(50), "
                           "address varchar(200), version varchar(10) );")};
}

bool InventoryStore::createSchema()
{
    if (!isConnected())
        return false;
    QStringList statements = tableStatements();
    statements << QStringLiteral("INSERT INTO filedata( firstname, lastname, address, version ) "
                                 "VALUES ( '', '', '', '2.1' );");
    QSqlQuery query(SharedConnection::database());
    for (const QString &statement : std::as_const(statements)) {
        if (!query.exec(statement))
            qDebug() << "createSchema:" << query.lastError().text();
    }
    return true;
}

bool InventoryStore::openFile(const QString &path)
{
    clearMaps();
    // A path that cannot be opened (a missing folder, a folder) has cost the
    // store its connection; it goes back to its file as for a rejected one.
    if (!QFileInfo::exists(path)) {
        if (!connectFile(path))
            return fallBack(path);
        createSchema();
        fileName = path;
        return true;
    }
    if (!connectFile(path))
        return fallBack(path);

    const QString version = fileVersion();
    if (version == currentVersion) {
        if (validateSchema(version)) {
            fileName = path;
            return true;
        }
        showFileError();
        return fallBack(path);
    }
    if (askUpgrade(version)) {
        if (upgradeFile(version)) {
            fileName = path;
            return true;
        }
        return fallBack(path);
    }
    QMessageBox refusal(QMessageBox::Information, QStringLiteral("Vantoro File Upgrade"),
                        QStringLiteral("You cannot open the file if you do not upgrade.\nIf you "
                                       "want to open the file please use Vantoro ") +
                            version + QStringLiteral("."),
                        QMessageBox::Ok, nullptr, boxFlags);
    refusal.setDefaultButton(QMessageBox::Ok);
    refusal.exec();
    return fallBack(path);
}

bool InventoryStore::fallBack(const QString &rejectedPath)
{
    // The store's own file was rejected: opening it again would ask again
    // without end, so the flow stops here.
    if (rejectedPath == fileName) {
        SharedConnection::database().close();
        return false;
    }
    return openFile(fileName);
}

void InventoryStore::showFileError() const
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantoro File Error"),
                    QStringLiteral("The file you are trying to open is invalid.\nPlease check the "
                                   "file you are opening."),
                    QMessageBox::Ok, nullptr, boxFlags);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

bool InventoryStore::askUpgrade(const QString &version) const
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vantoro File Upgrade"),
                    QStringLiteral("The file version (") + version +
                        QStringLiteral(") you are opening is older than the current file version "
                                       "(2.1).\nWould you like to upgrade the file?"),
                    QMessageBox::Yes | QMessageBox::No, nullptr, boxFlags);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Upgrade"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Cancel"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString InventoryStore::fileVersion()
{
    if (!isConnected())
        return QStringLiteral("unknown");
    return SharedConnection::fileVersion();
}

bool InventoryStore::validateSchema(const QString &version)
{
    static const QStringList olderVersions = {QStringLiteral("1.0"), QStringLiteral("1.1"),
                                              QStringLiteral("1.2"), QStringLiteral("2.0")};
    if (olderVersions.contains(version))
        return true;
    if (version != currentVersion)
        return false;

    static const QStringList itemColumns = {QStringLiteral("id"),
                                            QStringLiteral("name"),
                                            QStringLiteral("manufacturer"),
                                            QStringLiteral("model"),
                                            QStringLiteral("categoryid"),
                                            QStringLiteral("locationid"),
                                            QStringLiteral("serialnumber"),
                                            QStringLiteral("dateacquired"),
                                            QStringLiteral("quantity"),
                                            QStringLiteral("itemvalue"),
                                            QStringLiteral("imagelocation"),
                                            QStringLiteral("deleted")};
    static const QStringList namedColumns = {QStringLiteral("id"), QStringLiteral("name"),
                                             QStringLiteral("deleted")};
    static const QStringList fileColumns = {QStringLiteral("firstname"), QStringLiteral("lastname"),
                                            QStringLiteral("address"), QStringLiteral("version")};

    const QSqlDatabase db = SharedConnection::database();
    int count = 0;
    const QStringList tables = db.tables();
    for (const QString &table : tables) {
        if (table == QLatin1String("item")) {
            count +=
                1 + countColumns(db, QStringLiteral("select * from item LIMIT 0, 0"), itemColumns);
        } else if (table == QLatin1String("category")) {
            count += 1 + countColumns(db, QStringLiteral("select * from category LIMIT 0, 0"),
                                      namedColumns);
        } else if (table == QLatin1String("location")) {
            count += 1 + countColumns(db, QStringLiteral("select * from location LIMIT 0, 0"),
                                      namedColumns);
        } else if (table == QLatin1String("filedata")) {
            count += 1 + countColumns(db, QStringLiteral("select * from filedata LIMIT 0, 0"),
                                      fileColumns);
        }
    }
    return count == 26;
}

bool InventoryStore::loadInventory()
{
    // Another file (system.db) may hold the shared connection: nothing to read.
    if (!isConnected()) {
        clearMaps();
        return true;
    }
    // Read into new maps and replace the old ones only when every read
    // succeeded: a file locked by another program must not look empty.
    QMap<int, Category *> newCategories;
    QMap<int, Location *> newLocations;
    QMap<int, Item *> newItems;
    const QSqlDatabase db = SharedConnection::database();

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM category WHERE deleted = 0")))
        return keepMapsAfterFailedRead(query);
    {
        const QSqlRecord record = query.record();
        const int id = record.indexOf(QStringLiteral("id"));
        const int name = record.indexOf(QStringLiteral("name"));
        const int deleted = record.indexOf(QStringLiteral("deleted"));
        while (query.next()) {
            auto *category = new Category;
            m_ownedCategories.emplace_back(category);
            category->setId(query.value(id).toInt());
            category->setName(query.value(name).toString());
            category->setDeleted(query.value(deleted).toBool());
            // Rows come in id order, so the end is where each one goes.
            newCategories.insert(newCategories.cend(), category->id(), category);
        }
    }

    if (!query.exec(QStringLiteral("SELECT * FROM location WHERE deleted = 0")))
        return keepMapsAfterFailedRead(query);
    {
        const QSqlRecord record = query.record();
        const int id = record.indexOf(QStringLiteral("id"));
        const int name = record.indexOf(QStringLiteral("name"));
        const int deleted = record.indexOf(QStringLiteral("deleted"));
        while (query.next()) {
            auto *location = new Location;
            m_ownedLocations.emplace_back(location);
            location->setId(query.value(id).toInt());
            location->setName(query.value(name).toString());
            location->setDeleted(query.value(deleted).toBool());
            newLocations.insert(newLocations.cend(), location->id(), location);
        }
    }

    if (!query.exec(QStringLiteral("SELECT * FROM item WHERE deleted = 0")))
        return keepMapsAfterFailedRead(query);
    {
        const QSqlRecord record = query.record();
        const int id = record.indexOf(QStringLiteral("id"));
        const int name = record.indexOf(QStringLiteral("name"));
        const int manufacturer = record.indexOf(QStringLiteral("manufacturer"));
        const int model = record.indexOf(QStringLiteral("model"));
        const int categoryId = record.indexOf(QStringLiteral("categoryid"));
        const int locationId = record.indexOf(QStringLiteral("locationid"));
        const int serialNumber = record.indexOf(QStringLiteral("serialnumber"));
        const int dateAcquired = record.indexOf(QStringLiteral("dateacquired"));
        const int quantity = record.indexOf(QStringLiteral("quantity"));
        const int itemValue = record.indexOf(QStringLiteral("itemvalue"));
        const int imageLocation = record.indexOf(QStringLiteral("imagelocation"));
        const int deleted = record.indexOf(QStringLiteral("deleted"));
        while (query.next()) {
            auto *item = new Item;
            m_ownedItems.emplace_back(item);
            item->setId(query.value(id).toInt());
            item->setName(query.value(name).toString());
            item->setManufacturer(query.value(manufacturer).toString());
            item->setModel(query.value(model).toString());
            item->setCategory(newCategories.value(query.value(categoryId).toInt()));
            item->setLocation(newLocations.value(query.value(locationId).toInt()));
            item->setSerialNumber(query.value(serialNumber).toString());
            item->setDateAcquired(query.value(dateAcquired).toDate());
            item->setQuantity(query.value(quantity).toInt());
            item->setItemValue(query.value(itemValue).toDouble());
            item->setImageLocation(query.value(imageLocation).toString());
            item->setDeleted(query.value(deleted).toBool());
            newItems.insert(newItems.cend(), item->id(), item);
        }
    }
    if (query.lastError().isValid())
        return keepMapsAfterFailedRead(query);

    categories = newCategories;
    locations = newLocations;
    items = newItems;
    return true;
}

bool InventoryStore::keepMapsAfterFailedRead(const QSqlQuery &query)
{
    m_lastErrorText = query.lastError().text();
    qDebug() << "InventoryStore: reading failed:" << m_lastErrorText;
    return false;
}

bool InventoryStore::saveCategory(Category *category)
{
    const bool ok = ensureOpen() && writeCategory(category);
    loadInventory();
    return ok;
}

bool InventoryStore::saveLocation(Location *location)
{
    const bool ok = ensureOpen() && writeLocation(location);
    loadInventory();
    return ok;
}

bool InventoryStore::saveItem(Item *item)
{
    const bool ok = ensureOpen() && writeItem(item);
    loadInventory();
    return ok;
}

int InventoryStore::lastInsertId()
{
    ensureOpen();
    QSqlQuery query(SharedConnection::database());
    int result = 0;
    if (query.exec(QStringLiteral("SELECT last_insert_rowid();"))) {
        while (query.next())
            result = query.value(0).toInt();
    }
    return result;
}

bool InventoryStore::writeCategory(Category *category)
{
    return writeNamedRow(
        QStringLiteral("UPDATE category SET name = :name, deleted = :deleted WHERE id = :id;"),
        QStringLiteral("INSERT INTO category(id, name, deleted) VALUES (NULL, :name, :deleted);"),
        category->id(), category->name(), category->isDeleted(),
        [category](int id) { category->setId(id); });
}

bool InventoryStore::writeLocation(Location *location)
{
    return writeNamedRow(
        QStringLiteral("UPDATE location SET name = :name, deleted = :deleted WHERE id = :id;"),
        QStringLiteral("INSERT INTO location(id, name, deleted) VALUES (NULL, :name, :deleted);"),
        location->id(), location->name(), location->isDeleted(),
        [location](int id) { location->setId(id); });
}

bool InventoryStore::writeNamedRow(const QString &updateSql, const QString &insertSql, int id,
                                   const QString &name, bool deleted,
                                   const std::function<void(int)> &setInsertedId)
{
    QSqlQuery query(SharedConnection::database());
    if (id != 0) {
        query.prepare(updateSql);
        query.bindValue(QStringLiteral(":id"), id);
    } else {
        query.prepare(insertSql);
    }
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":deleted"), deleted ? 1 : 0);
    if (!execute(query))
        return false;
    if (id != 0)
        return true;
    int newId = 0;
    if (!insertedId(&newId))
        return false;
    setInsertedId(newId);
    return true;
}

bool InventoryStore::writeItem(Item *item)
{
    // A reference to a record that was never stored would be a link to nothing.
    const bool hasCategory = item->category() && item->category()->id() > 0;
    const bool hasLocation = item->location() && item->location()->id() > 0;
    int categoryId = hasCategory ? item->category()->id() : 0;
    int locationId = hasLocation ? item->location()->id() : 0;
    QSqlQuery query(SharedConnection::database());
    if (item->id() == 0) {
        if (!hasCategory || !hasLocation) {
            m_lastErrorText = QStringLiteral("An item needs a category and a location.");
            m_lastErrorCode.clear();
            return false;
        }
        query.prepare(QStringLiteral(
            "INSERT INTO item(id, name, manufacturer, model, categoryid, locationid, serialnumber, "
            "dateacquired, quantity, itemvalue, imagelocation, deleted) VALUES (NULL, :name, "
            ":manufacturer, :model, :categoryid, :locationid, :serialnumber, :dateacquired, "
            ":quantity, :itemvalue, :imagelocation, :deleted);"));
    } else {
        if (!hasCategory || !hasLocation) {
            // A broken link from the file: keep what the row holds rather than
            // writing a link to nothing.
            QSqlQuery stored(SharedConnection::database());
            stored.prepare(
                QStringLiteral("SELECT categoryid, locationid FROM item WHERE id = :id"));
            stored.bindValue(QStringLiteral(":id"), item->id());
            if (!execute(stored))
                return false;
            if (stored.next()) {
                if (!hasCategory)
                    categoryId = stored.value(0).toInt();
                if (!hasLocation)
                    locationId = stored.value(1).toInt();
            }
        }
        query.prepare(QStringLiteral(
            "UPDATE item SET name = :name, manufacturer = :manufacturer, model = :model, "
            "categoryid = :categoryid, locationid = :locationid, serialnumber = :serialnumber, "
            "dateacquired = :dateacquired, quantity = :quantity, itemvalue = :itemvalue, "
            "imagelocation = :imagelocation, deleted = :deleted WHERE id = :id;"));
        query.bindValue(QStringLiteral(":id"), item->id());
    }
    query.bindValue(QStringLiteral(":name"), item->name());
    query.bindValue(QStringLiteral(":manufacturer"), item->manufacturer());
    query.bindValue(QStringLiteral(":model"), item->model());
    query.bindValue(QStringLiteral(":categoryid"), categoryId);
    query.bindValue(QStringLiteral(":locationid"), locationId);
    query.bindValue(QStringLiteral(":serialnumber"), item->serialNumber());
    query.bindValue(QStringLiteral(":dateacquired"), item->dateAcquired());
    query.bindValue(QStringLiteral(":quantity"), item->quantity());
    query.bindValue(QStringLiteral(":itemvalue"), item->itemValue());
    query.bindValue(QStringLiteral(":imagelocation"), item->imageLocation());
    query.bindValue(QStringLiteral(":deleted"), item->isDeleted() ? 1 : 0);
    if (!execute(query))
        return false;
    if (item->id() != 0)
        return true;
    int newId = 0;
    if (!insertedId(&newId))
        return false;
    item->setId(newId);
    return true;
}

bool InventoryStore::insertedId(int *id)
{
    // Read right after a successful insert: the last insert id belongs to
    // the connection, so a failed insert must never get here.
    *id = lastInsertId();
    return *id > 0;
}

bool InventoryStore::execute(QSqlQuery &query)
{
    if (query.exec())
        return true;
    m_lastErrorText = query.lastError().text();
    m_lastErrorCode = query.lastError().nativeErrorCode();
    qDebug() << "InventoryStore:" << m_lastErrorText;
    return false;
}

bool InventoryStore::runInTransaction(const std::function<bool()> &work)
{
    QSqlDatabase db = SharedConnection::database();
    if (!db.transaction()) {
        m_lastErrorText = db.lastError().text();
        return false;
    }
    if (!work()) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        m_lastErrorText = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

bool InventoryStore::deleteCategory(Category *category)
{
    ensureOpen();
    categories.remove(category->id());
    category->setDeleted(true);
    if (saveCategory(category))
        return true;
    // The row is still live, so the record must say so too.
    category->setDeleted(false);
    return false;
}

bool InventoryStore::deleteLocation(Location *location)
{
    ensureOpen();
    locations.remove(location->id());
    location->setDeleted(true);
    if (saveLocation(location))
        return true;
    // The row is still live, so the record must say so too.
    location->setDeleted(false);
    return false;
}

bool InventoryStore::deleteItem(Item *item)
{
    ensureOpen();
    items.remove(item->id());
    item->setDeleted(true);
    if (saveItem(item))
        return true;
    // The row is still live, so the record must say so too.
    item->setDeleted(false);
    return false;
}

bool InventoryStore::categoryHasItems(const Category *category) const
{
    for (const Item *item : items) {
        if (item->category() && item->category()->id() == category->id())
            return true;
    }
    return false;
}

bool InventoryStore::locationHasItems(const Location *location) const
{
    for (const Item *item : items) {
        if (item->location() && item->location()->id() == location->id())
            return true;
    }
    return false;
}

bool InventoryStore::deleteCategoryItems(const Category *category)
{
    const QList<Item *> selected = itemsOfCategory(category->id());
    RecordUndo undo;
    const bool ok = ensureOpen() &&
                    runInTransaction([&]() { return rewriteItems(selected, markDeleted, undo); });
    return finishBatch(ok, undo);
}

bool InventoryStore::deleteLocationItems(const Location *location)
{
    const QList<Item *> selected = itemsAtLocation(location->id());
    RecordUndo undo;
    const bool ok = ensureOpen() &&
                    runInTransaction([&]() { return rewriteItems(selected, markDeleted, undo); });
    return finishBatch(ok, undo);
}

bool InventoryStore::moveCategoryItems(const Category *from, Category *to)
{
    const QList<Item *> selected = itemsOfCategory(from->id());
    RecordUndo undo;
    const bool ok = ensureOpen() && runInTransaction([&]() {
                        return rewriteItems(
                            selected, [to](Item *item) { item->setCategory(to); }, undo);
                    });
    return finishBatch(ok, undo);
}

bool InventoryStore::moveLocationItems(const Location *from, Location *to)
{
    const QList<Item *> selected = itemsAtLocation(from->id());
    RecordUndo undo;
    const bool ok = ensureOpen() && runInTransaction([&]() {
                        return rewriteItems(
                            selected, [to](Item *item) { item->setLocation(to); }, undo);
                    });
    return finishBatch(ok, undo);
}

bool InventoryStore::deleteCategoryWithItems(Category *category, Category *moveTo)
{
    const QList<Item *> selected = itemsOfCategory(category->id());
    RecordUndo undo;
    const ItemChange change =
        moveTo ? ItemChange([moveTo](Item *item) { item->setCategory(moveTo); }) : markDeleted;
    const bool ok = ensureOpen() && runInTransaction([&]() {
                        if (!rewriteItems(selected, change, undo))
                            return false;
                        const bool wasDeleted = category->isDeleted();
                        undo << [category, wasDeleted]() { category->setDeleted(wasDeleted); };
                        category->setDeleted(true);
                        return writeCategory(category);
                    });
    return finishBatch(ok, undo);
}

bool InventoryStore::deleteLocationWithItems(Location *location, Location *moveTo)
{
    const QList<Item *> selected = itemsAtLocation(location->id());
    RecordUndo undo;
    const ItemChange change =
        moveTo ? ItemChange([moveTo](Item *item) { item->setLocation(moveTo); }) : markDeleted;
    const bool ok = ensureOpen() && runInTransaction([&]() {
                        if (!rewriteItems(selected, change, undo))
                            return false;
                        const bool wasDeleted = location->isDeleted();
                        undo << [location, wasDeleted]() { location->setDeleted(wasDeleted); };
                        location->setDeleted(true);
                        return writeLocation(location);
                    });
    return finishBatch(ok, undo);
}

QList<Item *> InventoryStore::itemsOfCategory(int categoryId) const
{
    // Items with an empty category reference belong to no category.
    QList<Item *> selected;
    for (Item *item : items) {
        if (item->category() && item->category()->id() == categoryId)
            selected << item;
    }
    return selected;
}

QList<Item *> InventoryStore::itemsAtLocation(int locationId) const
{
    QList<Item *> selected;
    for (Item *item : items) {
        if (item->location() && item->location()->id() == locationId)
            selected << item;
    }
    return selected;
}

void InventoryStore::markDeleted(Item *item)
{
    item->setDeleted(true);
}

bool InventoryStore::rewriteItems(const QList<Item *> &selected, const ItemChange &change,
                                  RecordUndo &undo)
{
    for (Item *item : selected) {
        Category *category = item->category();
        Location *location = item->location();
        const bool wasDeleted = item->isDeleted();
        undo << [item, category, location, wasDeleted]() {
            item->setCategory(category);
            item->setLocation(location);
            item->setDeleted(wasDeleted);
        };
        change(item);
        if (!writeItem(item))
            return false;
    }
    return true;
}

bool InventoryStore::finishBatch(bool ok, const RecordUndo &undo)
{
    // After a rollback the records a caller may still hold go back to what
    // their rows say.
    if (!ok) {
        for (auto it = undo.crbegin(); it != undo.crend(); ++it)
            (*it)();
    }
    loadInventory();
    return ok;
}

Category *InventoryStore::adopt(Category *category)
{
    return adoptInto(m_ownedCategories, category);
}

Location *InventoryStore::adopt(Location *location)
{
    return adoptInto(m_ownedLocations, location);
}

Item *InventoryStore::adopt(Item *item)
{
    return adoptInto(m_ownedItems, item);
}

void InventoryStore::releaseDroppedRecords(const Item *keepItem, const Category *keepCategory,
                                           const Location *keepLocation)
{
    QSet<const void *> keep;
    for (const Category *category : std::as_const(categories))
        keep.insert(category);
    for (const Location *location : std::as_const(locations))
        keep.insert(location);
    for (const Item *item : std::as_const(items))
        keep.insert(item);
    if (keepItem) {
        keep.insert(keepItem);
        keep.insert(keepItem->category());
        keep.insert(keepItem->location());
    }
    keep.insert(keepCategory);
    keep.insert(keepLocation);
    keepAlive(m_ownedItems, keep);
    keepAlive(m_ownedCategories, keep);
    keepAlive(m_ownedLocations, keep);
}

QString InventoryStore::moneyText(double value) const
{
    return ValueFormat::moneyText(value);
}

QString InventoryStore::numberText(double value) const
{
    return ValueFormat::numberText(value);
}

QSize InventoryStore::fitImageSize(int width, int height, int boxWidth, int boxHeight) const
{
    return ValueFormat::fitImageSize(width, height, boxWidth, boxHeight);
}

bool InventoryStore::isConnected() const
{
    return SharedConnection::isOpenOn(m_connectedPath);
}

bool InventoryStore::ensureOpen()
{
    if (!isConnected())
        openFile(fileName);
    if (isConnected())
        return true;
    // Never write to whatever else holds the shared connection.
    m_lastErrorText = QStringLiteral("The inventory file %1 could not be opened.").arg(fileName);
    m_lastErrorCode.clear();
    return false;
}

void InventoryStore::clearMaps()
{
    categories.clear();
    locations.clear();
    items.clear();
}
