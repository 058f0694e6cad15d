#pragma once

#include <QDialog>

#include <memory>

class Location;
class InventoryStore;

namespace Ui {
class LocationDialogClass;
}

// Names a new location or renames an existing one; Save writes it at once.
class LocationDialog : public QDialog
{
    Q_OBJECT

public:
    LocationDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store);
    ~LocationDialog() override;

    // Edits the store's own record from now on.
    void setLocation(Location *location);

private slots:
    void on_saveButton_clicked();

private:
    std::unique_ptr<Ui::LocationDialogClass> ui;
    InventoryStore *store;
    // The new record until a save hands it to the store.
    std::unique_ptr<Location> blankLocation;
    Location *location;
};
