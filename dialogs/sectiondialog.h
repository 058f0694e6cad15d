#pragma once

#include <QDialog>
#include <QString>

class InventoryStore;
class QLineEdit;
class Section;

// What the category and location dialogs share: names a new section or
// renames an existing one; Save writes it at once. A subclass sets up its
// form, names its name field, and hands its blank record to the store once
// the blank has been saved.
class SectionDialog : public QDialog
{
    Q_OBJECT

protected:
    SectionDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store,
                  const QString &errorTitle);

    // The form's name field and the record edited until setSection says otherwise.
    void setUp(QLineEdit *nameEdit, Section *blank);
    // Edits the store's own record from now on.
    void setSection(Section *section);
    void save();
    virtual void adoptBlank() = 0;

    InventoryStore *store;

private:
    QString errorTitle;
    QLineEdit *nameEdit = nullptr;
    Section *blank = nullptr;
    Section *section = nullptr;
};
