#pragma once

#include "dialogs/sectiondialog.h"

#include <memory>

class Location;

namespace Ui {
class LocationDialogClass;
}

// Names a new location or renames an existing one; Save writes it at once.
class LocationDialog : public SectionDialog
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
    void adoptBlank() override;

    std::unique_ptr<Ui::LocationDialogClass> ui;
    // The new record until a save hands it to the store.
    std::unique_ptr<Location> blankLocation;
};
