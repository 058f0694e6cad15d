#pragma once

#include <QString>

class InventoryStore;
class QTreeWidget;
class Section;
class QTreeWidgetItem;

// A row of the sections tree: one of the two top rows, a category, a
// location, or none.
struct SectionChoice
{
    enum Kind
    {
        None,
        CategoriesRoot,
        LocationsRoot,
        Category,
        Location
    };
    Kind kind = None;
    int id = 0;

    bool isSection() const { return kind == Category || kind == Location; }
    // The choice of a category or location; None for no section.
    static SectionChoice of(const Section *section);
};

// Fills the sections tree from the store and tells which row is highlighted.
// The commands act on the highlighted row only, so the tree, not a copy of
// it, is the one place that says what the user chose.
class SectionsTree
{
public:
    explicit SectionsTree(QTreeWidget *tree);

    // Builds the rows anew, with nothing highlighted.
    void fill(const InventoryStore &store);
    // The row that is current and selected.
    SectionChoice highlighted() const;
    // Makes the row of choice current and selected, without the tree's
    // signals; false (and nothing highlighted) when no row is that choice.
    bool highlight(const SectionChoice &choice);
    void clearHighlight();

private:
    QTreeWidgetItem *rowOf(const SectionChoice &choice) const;

    QTreeWidget *m_tree;
    QTreeWidgetItem *m_categories = nullptr;
    QTreeWidgetItem *m_locations = nullptr;
};
