#pragma once

class InventoryStore;
class QWidget;
class Section;

// Delete Category and Delete Location: an empty section goes at once; for one
// with items the user chooses to move them to another section (which the
// move dialog offers) or to delete them with it, or to cancel. The items and
// the section go in one transaction; a refused write is shown.
namespace SectionDeletion {

void run(QWidget *parent, InventoryStore *store, Section *section);

} // namespace SectionDeletion
