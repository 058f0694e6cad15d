#pragma once

#include <QDialog>

#include <memory>

class Category;
class InventoryStore;

namespace Ui {
class CategoryDialogClass;
}

// Names a new category or renames an existing one; Save writes it at once.
class CategoryDialog : public QDialog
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
    std::unique_ptr<Ui::CategoryDialogClass> ui;
    InventoryStore *store;
    // The new record until a save hands it to the store.
    std::unique_ptr<Category> blankCategory;
    Category *category;
};
