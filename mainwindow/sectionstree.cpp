/*
 * Keeps a tree widget with two top rows, categories and locations, each holding one child row per
 * record. Every row stores a key in Qt::UserRole: the top rows their label text, the children the
 * record id. SectionsTree keeps pointers to both top rows, so highlighted and rowOf tell a row's
 * kind by pointer and parent rather than by its key. fill must run before highlight can find any
 * row, and each fill replaces the rows those pointers refer to.
 */
#include "mainwindow/sectionstree.h"

#include "storage/inventorystore.h"

#include <QIcon>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

const QString categoriesKey = QStringLiteral("Categories");
const QString locationsKey = QStringLiteral("Locations");

// Single-column row with its icon; key goes in Qt::UserRole of column 0.
QTreeWidgetItem *sectionRow(const QString &text, const QIcon &icon, const QVariant &key)
{
    auto *row = new QTreeWidgetItem(QStringList{text});
    row->setIcon(0, icon);
    row->setData(0, Qt::UserRole, key);
    return row;
}

// Record must provide name() and id(); rows are added in the map's ascending key order.
template <typename Record>
void addRows(QTreeWidgetItem *root, const QMap<int, Record *> &records, const QIcon &icon)
{
    QList<QTreeWidgetItem *> rows;
    rows.reserve(records.size());
    for (const Record *record : records)
        rows << sectionRow(record->name(), icon, record->id());
    root->addChildren(rows);
}

} // namespace

SectionChoice SectionChoice::of(const Section *section)
{
    // A null section gives the default choice: kind None with id 0.
    if (!section)
        return {};
    return {section->kind() == SectionKind::Category ? Category : Location, section->id()};
}

SectionsTree::SectionsTree(QTreeWidget *tree) : m_tree(tree) {}

void SectionsTree::fill(const InventoryStore &store)
{
    // The blocker stops the tree from emitting selection and current-item signals while it is
    // cleared and refilled, and updates stay off until the end so it does not repaint row by row.
    const QSignalBlocker blocker(m_tree);
    m_tree->setUpdatesEnabled(false);
    // clear deletes every row, so the old m_categories and m_locations pointers dangle until they
    // are set again below.
    m_tree->clear();

    const QIcon categoryIcon(QStringLiteral(":/Vantoro/Resources/category.png"));
    const QIcon locationIcon(QStringLiteral(":/Vantoro/Resources/location.png"));
    m_categories = sectionRow(categoriesKey, categoryIcon, categoriesKey);
    m_locations = sectionRow(locationsKey, locationIcon, locationsKey);
    m_tree->addTopLevelItem(m_categories);
    addRows(m_categories, store.categories, categoryIcon);
    m_tree->addTopLevelItem(m_locations);
    addRows(m_locations, store.locations, locationIcon);

    m_tree->expandAll();
    m_tree->setUpdatesEnabled(true);
}

SectionChoice SectionsTree::highlighted() const
{
    QTreeWidgetItem *row = m_tree->currentItem();
    // A current row that is not selected, as after clearSelection, counts as no choice.
    if (!row || !row->isSelected())
        return {};
    if (row == m_categories)
        return {SectionChoice::CategoriesRoot, 0};
    if (row == m_locations)
        return {SectionChoice::LocationsRoot, 0};
    // The top rows are checked first because their key is text, and toInt on it would give 0.
    const int id = row->data(0, Qt::UserRole).toInt();
    if (row->parent() == m_categories)
        return {SectionChoice::Category, id};
    if (row->parent() == m_locations)
        return {SectionChoice::Location, id};
    // fill builds only two levels, so this is reached only for a row that fill did not make.
    return {};
}

bool SectionsTree::highlight(const SectionChoice &choice)
{
    QTreeWidgetItem *row = rowOf(choice);
    if (!row) {
        // A choice with no row, such as a deleted section, clears any old highlight so no stale
        // row stays chosen.
        clearHighlight();
        return false;
    }
    // Signals stay blocked, so highlighting here does not run the window's selection handlers.
    const QSignalBlocker blocker(m_tree);
    m_tree->setCurrentItem(row);
    m_tree->scrollToItem(row);
    return true;
}

void SectionsTree::clearHighlight()
{
    const QSignalBlocker blocker(m_tree);
    // Both steps are needed, because highlighted() checks the current row and its selection
    // separately.
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
}

QTreeWidgetItem *SectionsTree::rowOf(const SectionChoice &choice) const
{
    QTreeWidgetItem *root = nullptr;
    switch (choice.kind) {
    case SectionChoice::None:
        return nullptr;
    case SectionChoice::CategoriesRoot:
        return m_categories;
    case SectionChoice::LocationsRoot:
        return m_locations;
    case SectionChoice::Category:
        root = m_categories;
        break;
    case SectionChoice::Location:
        root = m_locations;
        break;
    }
    // Searches the children one by one for the stored id; root is null only before fill has run.
    for (int index = 0; root && index < root->childCount(); ++index) {
        if (root->child(index)->data(0, Qt::UserRole).toInt() == choice.id)
            return root->child(index);
    }
    return nullptr;
}
