/*
 * Base behaviour of the category and location dialogs. setUp fixes the name field and a blank
 * record, which is edited until setSection points at a record of the store. save checks the typed
 * name, writes the record through the store and accepts the dialog. It refuses a blank name, and
 * also a new or changed name that another section of the same kind already has when case and
 * surrounding spaces are ignored. When the saved record is still the blank, the subclass adopts it
 * before the dialog closes.
 */
#include "dialogs/sectiondialog.h"

#include "dialogs/namerule.h"
#include "dialogs/sectionlist.h"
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
    // setUp must run first, since the name field is written here.
    nameEdit->setText(section->name());
}

void SectionDialog::save()
{
    const QString kindWord = errorTitle.toLower();
    const QString name = NameRule::entered(nameEdit->text(), section->name());
    if (NameRule::isBlank(name)) {
        NameRule::refuse(this, nameEdit, errorTitle,
                         QStringLiteral("Please enter a name for the %1.").arg(kindWord));
        return;
    }
    // Twins that a file already holds keep their names; a new or changed
    // name must tell its section apart from the others in every list.
    if (name != section->name()) {
        if (const Section *twin = SectionList::namedLike(store, section->kind(), name, section)) {
            NameRule::refuse(this, nameEdit, errorTitle,
                             QStringLiteral("There is already a %1 named \"%2\".\n"
                                            "Please choose another name.")
                                 .arg(kindWord, twin->name()));
            return;
        }
    }
    section->setName(name);
    if (!store->saveSection(section)) {
        WriteError::show(this, errorTitle, *store);
        // After a failed save the dialog stays open only when nothing reached the file; when the
        // change was written but rereading failed, it goes on as though the save had succeeded.
        if (!store->lastChangeWritten())
            return;
    }
    if (section == blank)
        adoptBlank();
    accept();
}
