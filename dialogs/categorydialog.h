#pragma once

#include "dialogs/sectiondialog.h"

#include <memory>

class Category;

namespace Ui {
class CategoryDialogClass;
}

// Names a new category or renames an existing one; Save writes it at once.
class CategoryDialog : public SectionDialog
{
    Q_OBJECT

public:
    CategoryDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store);
    ~CategoryDialog() override;

    // Edits the store's own record from now on.
    void setCategory(Category *category);

private slots:
    void on_saveButton_clicked();

private:
    void adoptBlank() override;

    std::unique_ptr<Ui::CategoryDialogClass> ui;
    // The new record until a save hands it to the store.
    std::unique_ptr<Category> blankCategory;
};
