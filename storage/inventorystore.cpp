/*
 * Drives the store over one inventory file: opening or creating it, rejecting or upgrading files
 * of other versions through dialogs, reading it into the public maps, and writing edits, deletes
 * and their undo. Writes go through ensureOpen, which reconnects to fileName when something else
 * holds the shared connection, and then through reloadAfter, which rereads the file so that the
 * maps show what was written. Batch edits push closures onto a RecordUndo so that records are put
 * back when the transaction fails. Each delete keeps one DeleteUndo in m_undo, which later edits
 * clear.
 */
#include "storage/inventorystore.h"

#include "model/logging.h"
#include "model/valueformat.h"
#include "storage/conversionbackup.h"
#include "storage/inventoryreader.h"
#include "storage/inventoryupgrade.h"
#include "storage/upgradeprogress.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

namespace {

// One set of window flags for every message box here: a dialog that on Windows cannot be resized.
const Qt::WindowFlags boxFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

InventoryStore::InventoryStore(SystemDatabase *systemDatabase) : m_systemDatabase(systemDatabase) {}

InventoryStore::~InventoryStore() = default;

bool InventoryStore::connectFile(const QString &path)
{
    return m_file.connect(path);
}

bool InventoryStore::createSchema()
{
    return m_file.createSchema(m_statements);
}

bool InventoryStore::openFile(const QString &path)
{
    clearMaps();
    // Undo belongs to the file it was captured on, so opening another path drops it; reopening the
    // same file keeps it.
    if (path != fileName)
        m_undo.clear();
    // A missing path makes a new file instead of failing.
    if (!QFileInfo::exists(path))
        return createFile(path);
    // A path that cannot be opened (a folder) has cost the store its
    // connection; it goes back to its file as for a rejected one.
    if (!connectFile(path))
        return fallBack(path);
    if (!m_file.isInventory()) {
        showFileError(QStringLiteral("%1 is not a Vantoro inventory file.").arg(path));
        return fallBack(path);
    }

    const QString version = fileVersion();
    // Only the current version is checked against the tables here; any other version, known or
    // not, goes to the upgrade question.
    if (version == InventoryFile::currentVersion) {
        if (validateSchema(version)) {
            fileName = path;
            return true;
        }
        showFileError(QStringLiteral("The file you are trying to open is invalid.\nPlease check "
                                     "the file you are opening."));
        return fallBack(path);
    }
    if (askUpgrade(version)) {
        // The copy is taken before any conversion step writes, so a refused backup leaves the file
        // unconverted and the store falls back.
        if (!backUpBeforeUpgrade(path))
            return fallBack(path);
        if (upgradeFile(version)) {
            fileName = path;
            return true;
        }
        showFileError(QStringLiteral("%1 could not be converted to the current file version (%2) "
                                     "and is unchanged.\n%3")
                          .arg(path, InventoryFile::currentVersion, lastErrorText()));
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

bool InventoryStore::createFile(const QString &path)
{
    // A missing folder has cost the store its connection and made nothing.
    if (!connectFile(path))
        return fallBack(path);
    if (!createSchema()) {
        // Nothing half-made stays behind: a later open would call it invalid.
        const QString reason = lastErrorText();
        m_file.close();
        // The empty suffix removes the file itself; the others are SQLite's journal, write-ahead
        // log and shared-memory files beside it.
        for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        QMessageBox box(QMessageBox::Critical, QStringLiteral("File Create Error"),
                        QStringLiteral("The new file could not be written, so it was not "
                                       "created.\n") +
                            reason,
                        QMessageBox::Ok, nullptr, boxFlags);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return fallBack(path);
    }
    fileName = path;
    return true;
}

bool InventoryStore::fallBack(const QString &rejectedPath)
{
    // The store's own file was rejected: opening it again would ask again
    // without end, so the flow stops here.
    if (rejectedPath == fileName) {
        m_file.close();
        return false;
    }
    // Rejecting B while fileName is A reopens A through openFile, which clears the maps and
    // reconnects; fileName is not changed here.
    return openFile(fileName);
}

void InventoryStore::showFileError(const QString &text) const
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantoro File Error"), text,
                    QMessageBox::Ok, nullptr, boxFlags);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

bool InventoryStore::askUpgrade(const QString &version) const
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vantoro File Upgrade"),
                    QStringLiteral("The file version (") + version +
                        QStringLiteral(") you are opening is older than the current file version "
                                       "(") +
                        InventoryFile::currentVersion +
                        QStringLiteral(").\nWould you like to upgrade the file?"),
                    QMessageBox::Yes | QMessageBox::No, nullptr, boxFlags);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Upgrade"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Cancel"));
    box.setDefaultButton(QMessageBox::Yes);
    // Only the Upgrade button returns true.
    return box.exec() == QMessageBox::Yes;
}

bool InventoryStore::backUpBeforeUpgrade(const QString &path) const
{
    QString error;
    if (ConversionBackup::write(path, &error))
        return true;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantoro File Error"),
                    QStringLiteral("No backup of the file could be written, so it was not "
                                   "upgraded and stays as it was.\n") +
                        error,
                    QMessageBox::Ok, nullptr, boxFlags);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return false;
}

QString InventoryStore::fileVersion()
{
    return m_file.version();
}

bool InventoryStore::validateSchema(const QString &version)
{
    return m_file.schemaIsValid(version);
}

bool InventoryStore::loadInventory()
{
    // Another file (system.db) may hold the shared connection: nothing to read.
    if (!isConnected()) {
        // Empty maps and a true result mean callers see no error while another file holds the
        // connection.
        clearMaps();
        return true;
    }
    // The old maps stay when a read fails: a file locked by another program
    // must not look empty.
    InventoryReader reader(&m_records);
    if (!reader.read()) {
        m_statements.setError(reader.errorText());
        qCDebug(lcVantoro) << "InventoryStore: reading failed:" << reader.errorText();
        return false;
    }
    categories = reader.categories;
    locations = reader.locations;
    items = reader.items;
    return true;
}

bool InventoryStore::upgradeFile(const QString &version)
{
    m_undo.clear();
    if (!isConnected())
        return false;
    InventoryUpgrade upgrade;
    // The progress is sized to the number of steps for this version and advanced once per step
    // through the callback.
    UpgradeProgress progress(upgrade.stepCount(version));
    if (!upgrade.run(version, [&progress]() { progress.step(); })) {
        m_statements.setError(upgrade.errorText());
        return false;
    }
    // The reload's result is ignored: a converted file counts as opened even if its rows could not
    // be read.
    loadInventory();
    return true;
}

bool InventoryStore::saveCategory(Category *category)
{
    return saveSection(category);
}

bool InventoryStore::saveLocation(Location *location)
{
    return saveSection(location);
}

bool InventoryStore::saveSection(Section *section)
{
    m_undo.clear();
    // ensureOpen comes first, so nothing is written while the connection is on another file;
    // reloadAfter then rereads the maps whatever the outcome.
    return reloadAfter(ensureOpen() && m_writer.writeSection(section));
}

bool InventoryStore::saveItem(Item *item)
{
    m_undo.clear();
    return reloadAfter(ensureOpen() && m_writer.writeItem(item));
}

int InventoryStore::lastInsertId()
{
    // The id is read after ensureOpen has tried to put the shared connection back on this file;
    // its result is not checked.
    ensureOpen();
    return StatementRunner::lastInsertId();
}

bool InventoryStore::deleteCategory(Category *category)
{
    return deleteSection(category);
}

bool InventoryStore::deleteLocation(Location *location)
{
    return deleteSection(location);
}

bool InventoryStore::deleteSection(Section *section)
{
    // The result is not checked here, but saveSection calls ensureOpen again and writes nothing
    // when it fails.
    ensureOpen();
    DeleteUndo undo;
    // Items that still point here are not changed by this delete. A delete
    // that could not be taken back is not made.
    m_changeWritten = false;
    if (!undo.captureSection(section, {}, nullptr, &m_statements))
        return false;
    // Removing the section from its map first means that if the reread fails after the write, the
    // maps already leave the deleted section out.
    if (section->kind() == SectionKind::Category)
        categories.remove(section->id());
    else
        locations.remove(section->id());
    section->setDeleted(true);
    if (saveSection(section)) {
        m_undo = undo;
        return true;
    }
    // The row is still live, so the record must say so too.
    if (!m_changeWritten)
        section->setDeleted(false);
    return false;
}

bool InventoryStore::deleteItem(Item *item)
{
    ensureOpen();
    DeleteUndo undo;
    m_changeWritten = false;
    if (!undo.captureItem(item, &m_statements))
        return false;
    items.remove(item->id());
    item->setDeleted(true);
    if (saveItem(item)) {
        m_undo = undo;
        return true;
    }
    // The row is still live, so the record must say so too.
    if (!m_changeWritten)
        item->setDeleted(false);
    return false;
}

bool InventoryStore::categoryHasItems(const Category *category) const
{
    return sectionHasItems(category);
}

bool InventoryStore::locationHasItems(const Location *location) const
{
    return sectionHasItems(location);
}

bool InventoryStore::sectionHasItems(const Section *section) const
{
    return !itemsIn(section).isEmpty();
}

bool InventoryStore::deleteCategoryItems(const Category *category)
{
    return rewriteSectionItems(category, markDeleted);
}

bool InventoryStore::deleteLocationItems(const Location *location)
{
    return rewriteSectionItems(location, markDeleted);
}

bool InventoryStore::moveCategoryItems(const Category *from, Category *to)
{
    return rewriteSectionItems(from, [to](Item *item) { item->setCategory(to); });
}

bool InventoryStore::moveLocationItems(const Location *from, Location *to)
{
    return rewriteSectionItems(from, [to](Item *item) { item->setLocation(to); });
}

bool InventoryStore::rewriteSectionItems(const Section *section, const ItemChange &change)
{
    m_undo.clear();
    // Items are chosen from the maps as last read, not from the file.
    const QList<Item *> selected = itemsIn(section);
    RecordUndo undo;
    // All item writes share one transaction; when it reports failure, finishBatch puts each
    // changed record back.
    const bool ok = ensureOpen() && m_statements.runInTransaction(
                                        [&]() { return rewriteItems(selected, change, undo); });
    return finishBatch(ok, undo);
}

bool InventoryStore::deleteCategoryWithItems(Category *category, Category *moveTo)
{
    return deleteSectionWithItems(category, moveTo);
}

bool InventoryStore::deleteLocationWithItems(Location *location, Location *moveTo)
{
    return deleteSectionWithItems(location, moveTo);
}

bool InventoryStore::deleteSectionWithItems(Section *section, Section *moveTo)
{
    m_undo.clear();
    const QList<Item *> selected = itemsIn(section);
    DeleteUndo deleteUndo;
    m_changeWritten = false;
    // The undo rows are read before any write, and a failed capture stops the command before
    // anything changes.
    if (!ensureOpen() || !deleteUndo.captureSection(section, selected, moveTo, &m_statements))
        return false;
    RecordUndo undo;
    const ItemChange change =
        moveTo ? ItemChange([moveTo](Item *item) { item->setSection(moveTo); }) : markDeleted;
    const bool ok = ensureOpen() && m_statements.runInTransaction([&]() {
        if (!rewriteItems(selected, change, undo))
            return false;
        // The section's old flag joins the same undo list last, so on failure it is restored
        // first, since finishBatch runs the list backwards.
        const bool wasDeleted = section->isDeleted();
        undo << [section, wasDeleted]() { section->setDeleted(wasDeleted); };
        section->setDeleted(true);
        return m_writer.writeSection(section);
    });
    // m_undo is set before finishBatch reloads, so it stays even if the reread fails after a
    // successful write.
    if (ok)
        m_undo = deleteUndo;
    return finishBatch(ok, undo);
}

bool InventoryStore::undoLastDelete()
{
    // Resetting first means a failed or empty undo leaves restoredSection and restoredItem looking
    // up id 0.
    m_restored = DeleteUndo::Target();
    if (m_undo.isEmpty())
        return false;
    const bool ok = ensureOpen() && m_statements.runInTransaction(
                                        [this]() { return m_undo.writeBack(&m_statements); });
    if (ok) {
        m_restored = m_undo.target();
        // m_undo is cleared only on success, so a failed write-back can be tried again.
        m_undo.clear();
    }
    // The maps are reread in both cases, so after a success they hold the restored rows.
    loadInventory();
    return ok;
}

Section *InventoryStore::restoredSection() const
{
    // Delete Item undo also has kind Category, so for it this returns the item's category, or null
    // when the item had none.
    if (m_restored.kind == SectionKind::Category)
        return categories.value(m_restored.sectionId);
    return locations.value(m_restored.sectionId);
}

Item *InventoryStore::restoredItem() const
{
    return items.value(m_restored.itemId);
}

QList<Item *> InventoryStore::itemsIn(const Section *section) const
{
    // Items with an empty reference belong to no section.
    QList<Item *> selected;
    for (Item *item : items) {
        // Only the reference of the section's own kind is compared, by id, so a category and a
        // location that share an id do not mix.
        const Section *own = item->section(section->kind());
        if (own && own->id() == section->id())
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
        // Each closure holds the category, location and deleted flag from before the change,
        // covering every field markDeleted, setCategory and setLocation alter.
        undo << [item, category, location, wasDeleted]() {
            item->setCategory(category);
            item->setLocation(location);
            item->setDeleted(wasDeleted);
        };
        change(item);
        // The closure is pushed before the write, so the item whose write fails is restored too.
        if (!m_writer.writeItem(item))
            return false;
    }
    return true;
}

bool InventoryStore::finishBatch(bool ok, const RecordUndo &undo)
{
    // After a rollback the records a caller may still hold go back to what
    // their rows say.
    if (!ok) {
        // Closures run newest first, undoing the changes in the reverse of the order they were
        // made.
        for (auto it = undo.crbegin(); it != undo.crend(); ++it)
            (*it)();
    }
    return reloadAfter(ok);
}

bool InventoryStore::reloadAfter(bool written)
{
    // The write's error is saved before the reread can replace it.
    const QString writeError = lastErrorText();
    const bool loaded = loadInventory();
    // A refused write is told with its own reason, not the reading's.
    if (!written && !loaded)
        m_statements.setError(writeError);
    // Written but not read again is no success either: the maps still show
    // the file as it was before the change.
    m_changeWritten = written && !loaded;
    return written && loaded;
}

Category *InventoryStore::adopt(Category *category)
{
    return m_records.adopt(category);
}

Location *InventoryStore::adopt(Location *location)
{
    return m_records.adopt(location);
}

Item *InventoryStore::adopt(Item *item)
{
    return m_records.adopt(item);
}

void InventoryStore::releaseDroppedRecords(const Item *keepItem, const Category *keepCategory,
                                           const Location *keepLocation)
{
    // Records of all three types go into one set of addresses; every record in the maps, the kept
    // item with its category and location, and the two given sections are kept.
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
    // Null pointers can enter the set from these arguments or from a kept item without a category
    // or location.
    keep.insert(keepCategory);
    keep.insert(keepLocation);
    m_records.keepOnly(keep);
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
    return m_file.isConnected();
}

bool InventoryStore::ensureOpen()
{
    // A failed reopen through openFile may show its dialogs; the second check decides the result.
    if (!isConnected())
        openFile(fileName);
    if (isConnected())
        return true;
    // Never write to whatever else holds the shared connection.
    m_statements.setError(
        QStringLiteral("The inventory file %1 could not be opened.").arg(fileName));
    return false;
}

void InventoryStore::clearMaps()
{
    // Only the maps are emptied; the records themselves are not released here.
    categories.clear();
    locations.clear();
    items.clear();
}
