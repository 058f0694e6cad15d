/*
 * A thin SectionDialog for categories: the constructor gives the base the name field and a blank
 * Category to edit, setCategory hands an existing record to the base, and Save runs the base's
 * save.
 */
#include "dialogs/categorydialog.h"

#include "model/category.h"
#include "storage/inventorystore.h"
#include "ui_categorydialog.h"

CategoryDialog::CategoryDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store)
    : SectionDialog(parent, flags, store, QStringLiteral("Category")),
      ui(std::make_unique<Ui::CategoryDialogClass>()), blankCategory(std::make_unique<Category>())
{
    ui->setupUi(this);
    setUp(ui->categorynameLineEdit, blankCategory.get());
}

CategoryDialog::~CategoryDialog() = default;

void CategoryDialog::setCategory(Category *category)
{
    setSection(category);
}

void CategoryDialog::on_saveButton_clicked()
{
    save();
}

void CategoryDialog::adoptBlank()
{
    // release() passes ownership of the new record to the store and leaves blankCategory empty.
    store->adopt(blankCategory.release());
}
