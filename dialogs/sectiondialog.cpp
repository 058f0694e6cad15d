#include "dialogs/sectiondialog.h"

#include "dialogs/writeerror.h"
#include "model/section.h"
#include "storage/inventorystore.h"

#include <QLineEdit>

SectionDialog::SectionDialog(QWidget *parent, Qt::WindowFlags flags, InventoryStore *store,
                             const QString &errorTitle)
    : QDialog(parent, flags), store(store), errorTitle(errorTitle)
{
}

void SectionDialog::setUp(QLineEdit *edit, Section *blankRecord)
{
    nameEdit = edit;
    blank = blankRecord;
    section = blankRecord;
}

void SectionDialog::setSection(Section *record)
{
    section = record;
    nameEdit->setText(section->name());
}

void SectionDialog::save()
{
    const QString name = nameEdit->text();
    if (name.isEmpty())
        return;
    section->setName(name);
    if (!store->saveSection(section)) {
        WriteError::show(this, errorTitle, *store);
        if (!store->lastChangeWritten())
            return;
    }
    if (section == blank)
        adoptBlank();
    accept();
}
