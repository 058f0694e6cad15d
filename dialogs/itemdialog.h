#pragma once

#include <QDate>
#include <QDialog>

#include <memory>

class InventoryStore;
class Item;

namespace Ui {
class ItemDialogClass;
}

// The modal editor of one possession. Save writes the record to the
// inventory file at once.
class ItemDialog : public QDialog
{
    Q_OBJECT

public:
    ItemDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store);
    ~ItemDialog() override;

    // Every item needs a category and a location: without them the user would
    // fill in the whole dialog for nothing. False, after saying so, when the
    // store lacks either.
    static bool sectionsAllowNewItem(QWidget *parent, const InventoryStore &store);

    // Edits the store's own record from now on; the record changes only at Save.
    void setItem(Item *item);
    void selectCategory(int id);
    void selectLocation(int id);

private slots:
    void on_clearimagePushButton_clicked();
    void on_cleardateButton_clicked();
    void on_dateacquiredDateEdit_dateChanged(const QDate &date);
    void on_itemvalueLineEdit_textChanged(const QString &itemvalue);
    void on_changedateButton_clicked();
    void on_changeimageButton_clicked();
    void on_saveButton_clicked();

private:
    void fillComboBoxes();
    QString previewHtml(const QString &path, const QSize &picture);
    void describePreview(const QString &path, const QSize &picture);
    // The date in the date field; invalid while it shows "None".
    QDate chosenDate() const;
    void copyFormIntoItem();

    std::unique_ptr<Ui::ItemDialogClass> ui;
    InventoryStore *store;
    // The new record until a save hands it to the store.
    std::unique_ptr<Item> blankItem;
    Item *item;
    // The picture the user chose, written into the record at Save.
    QString imageLocation = QStringLiteral("");
};
