#pragma once

#include <QDialog>

#include <memory>

class InventoryStore;
class Section;

namespace Ui {
class MoveItemsDialogClass;
}

// Offers the categories or locations that could receive the items of one
// being deleted; the caller moves the items and checks the choice.
class MoveItemsDialog : public QDialog
{
    Q_OBJECT

public:
    MoveItemsDialog(QWidget *parent, Qt::WindowFlags flags);
    ~MoveItemsDialog() override;

    void setStore(InventoryStore *store);
    // kind is "category" or "location"; leftOut, the section being deleted,
    // is never offered.
    void fillList(const QString &kind, const Section *leftOut = nullptr);
    // The chosen record's id; 0 when the list is empty.
    int selectedId() const;

private:
    std::unique_ptr<Ui::MoveItemsDialogClass> ui;
    InventoryStore *store = nullptr;
};
