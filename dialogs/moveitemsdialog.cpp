#include "dialogs/moveitemsdialog.h"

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

void MoveItemsDialog::fillList(const QString &kind)
{
    if (kind == QLatin1String("category")) {
        for (const Category *category : std::as_const(store->categories))
            ui->movetoComboBox->addItem(category->name(), category->id());
    } else if (kind == QLatin1String("location")) {
        for (const Location *location : std::as_const(store->locations))
            ui->movetoComboBox->addItem(location->name(), location->id());
    }
}

int MoveItemsDialog::selectedId() const
{
    return ui->movetoComboBox->currentData().toInt();
}
