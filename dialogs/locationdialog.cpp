/*
 * A thin SectionDialog for locations: the constructor gives the base the name field and a blank
 * Location to edit, setLocation hands an existing record to the base, and Save runs the base's
 * save.
 */
#include "dialogs/locationdialog.h"

#include "model/location.h"
#include "storage/inventorystore.h"
#include "ui_locationdialog.h"

LocationDialog::LocationDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store)
    : SectionDialog(parent, flags, store, QStringLiteral("Location")),
      ui(std::make_unique<Ui::LocationDialogClass>()), blankLocation(std::make_unique<Location>())
{
    ui->setupUi(this);
    setUp(ui->locationnameLineEdit, blankLocation.get());
}

LocationDialog::~LocationDialog() = default;

void LocationDialog::setLocation(Location *location)
{
    setSection(location);
}

void LocationDialog::on_saveButton_clicked()
{
    save();
}

void LocationDialog::adoptBlank()
{
    // release() passes ownership of the new record to the store and leaves blankLocation empty.
    store->adopt(blankLocation.release());
}
