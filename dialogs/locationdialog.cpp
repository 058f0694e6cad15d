#include "dialogs/locationdialog.h"

#include "dialogs/writeerror.h"
#include "model/location.h"
#include "storage/inventorystore.h"
#include "ui_locationdialog.h"

LocationDialog::LocationDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store)
    : QDialog(parent, flags), ui(std::make_unique<Ui::LocationDialogClass>()), store(store),
      blankLocation(std::make_unique<Location>()), location(blankLocation.get())
{
    ui->setupUi(this);
}

LocationDialog::~LocationDialog() = default;

void LocationDialog::setLocation(Location *record)
{
    location = record;
    ui->locationnameLineEdit->setText(location->name());
}

void LocationDialog::on_saveButton_clicked()
{
    const QString name = ui->locationnameLineEdit->text();
    if (name.isEmpty())
        return;
    location->setName(name);
    if (!store->saveLocation(location)) {
        WriteError::show(this, QStringLiteral("Location"), store->lastErrorText());
        return;
    }
    if (location == blankLocation.get())
        store->adopt(blankLocation.release());
    accept();
}
