/*
 * Lists the sections of one kind, except the one being deleted, in a combo box and reports the
 * chosen id. setStore must be called before fillList, because the list is read from the store.
 */
#include "dialogs/moveitemsdialog.h"

#include "dialogs/sectionlist.h"
#include "storage/inventorystore.h"
#include "ui_moveitemsdialog.h"

MoveItemsDialog::MoveItemsDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), ui(std::make_unique<Ui::MoveItemsDialogClass>())
{
    ui->setupUi(this);
}

MoveItemsDialog::~MoveItemsDialog() = default;

void MoveItemsDialog::setStore(InventoryStore *inventoryStore)
{
    store = inventoryStore;
}

void MoveItemsDialog::fillList(const QString &kind, const Section *leftOut)
{
    SectionKind sectionKind = SectionKind::Category;
    // Any kind other than the two spelled here adds nothing to the list.
    if (kind == QLatin1String("location"))
        sectionKind = SectionKind::Location;
    else if (kind != QLatin1String("category"))
        return;
    const QList<Section *> sections = SectionList::of(store, sectionKind);
    for (const Section *section : sections) {
        // Sections are compared by pointer, so only that exact record is left out.
        if (section != leftOut)
            ui->movetoComboBox->addItem(section->name(), section->id());
    }
}

int MoveItemsDialog::selectedId() const
{
    return ui->movetoComboBox->currentData().toInt();
}
