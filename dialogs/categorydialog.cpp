#include "dialogs/categorydialog.h"

#include "dialogs/writeerror.h"
#include "model/category.h"
#include "storage/inventorystore.h"
#include "ui_categorydialog.h"

CategoryDialog::CategoryDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store)
    : QDialog(parent, flags), ui(std::make_unique<Ui::CategoryDialogClass>()), store(store),
      blankCategory(std::make_unique<Category>()), category(blankCategory.get())
{
    ui->setupUi(this);
}

CategoryDialog::~CategoryDialog() = default;

void CategoryDialog::setCategory(Category *record)
{
    category = record;
    ui->categorynameLineEdit->setText(category->name());
}

void CategoryDialog::on_saveButton_clicked()
{
    const QString name = ui->categorynameLineEdit->text();
    if (name.isEmpty())
        return;
    category->setName(name);
    if (!store->saveCategory(category)) {
        WriteError::show(this, QStringLiteral("Category"), store->lastErrorText());
        return;
    }
    if (category == blankCategory.get())
        store->adopt(blankCategory.release());
    accept();
}
