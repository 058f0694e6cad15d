#include "dialogs/sectiondeletion.h"

#include "dialogs/moveitemsdialog.h"
#include "dialogs/writeerror.h"
#include "storage/inventorystore.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString categoryIconPath = QStringLiteral(":/Vantoro/Resources/category.png");
const QString locationIconPath = QStringLiteral(":/Vantoro/Resources/location.png");

// Asks whether the items of a category or location being deleted move
// elsewhere (Yes) or go with it (No); without another section to take them
// (canMove false) only No and Cancel are offered. Closing the box answers
// Cancel.
QMessageBox::StandardButton askMoveOrDelete(const QString &title, const QString &text,
                                            const QString &icon, bool canMove)
{
    QMessageBox question(QMessageBox::Warning, title, text,
                         canMove ? QMessageBox::Yes | QMessageBox::No
                                 : QMessageBox::No | QMessageBox::Cancel,
                         nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    question.setWindowIcon(QIcon(icon));
    question.button(QMessageBox::No)->setText(QStringLiteral("Delete Items"));
    if (!canMove) {
        question.setDefaultButton(QMessageBox::Cancel);
        question.setEscapeButton(QMessageBox::Cancel);
        return QMessageBox::StandardButton(question.exec());
    }
    question.setDefaultButton(QMessageBox::Yes);
    question.button(QMessageBox::Yes)->setText(QStringLiteral("Move Items"));
    // Qt answers Escape or the close button of a Yes/No box with No, which
    // here would delete the items; a hidden Cancel takes those answers instead.
    QPushButton *cancel = question.addButton(QMessageBox::Cancel);
    cancel->hide();
    question.setEscapeButton(cancel);
    return QMessageBox::StandardButton(question.exec());
}

// The id of the category or location the items of section (being deleted)
// should move to; 0 when the user cancelled.
int chooseMoveTarget(InventoryStore *store, const Section *section, const QString &icon)
{
    MoveItemsDialog dialog(nullptr, {});
    dialog.setStore(store);
    dialog.fillList(section->kind() == SectionKind::Category ? QStringLiteral("category")
                                                             : QStringLiteral("location"),
                    section);
    dialog.setWindowIcon(QIcon(icon));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return dialog.selectedId();
}

} // namespace

namespace SectionDeletion {

void run(QWidget *parent, InventoryStore *store, Section *section)
{
    const bool isCategory = section->kind() == SectionKind::Category;
    const QString kindName = isCategory ? QStringLiteral("Category") : QStringLiteral("Location");
    const QString kindWord = kindName.toLower();
    const QString icon = isCategory ? categoryIconPath : locationIconPath;
    const QString title = kindName + QStringLiteral(" Delete");
    const auto written = [parent, store, &title](bool ok) {
        if (!ok)
            WriteError::show(parent, title, *store);
    };
    if (!store->sectionHasItems(section)) {
        written(store->deleteSection(section));
        return;
    }
    // The section being deleted is never a target; without another one the
    // items can only go with it.
    const bool canMove = (isCategory ? store->categories.size() : store->locations.size()) > 1;
    const QString question = canMove
                                 ? QStringLiteral("You are attempting to delete a %1 with items.\n"
                                                  "Please select an option:")
                                 : QStringLiteral("You are attempting to delete a %1 with items.\n"
                                                  "There is no other %1 to move them to.\n"
                                                  "Please select an option:");
    const QMessageBox::StandardButton answer =
        askMoveOrDelete(title, question.arg(kindWord), icon, canMove);
    if (answer == QMessageBox::Yes) {
        const int targetId = chooseMoveTarget(store, section, icon);
        if (targetId == 0)
            return;
        Section *target = isCategory ? static_cast<Section *>(store->categories.value(targetId))
                                     : store->locations.value(targetId);
        written(store->deleteSectionWithItems(section, target));
    } else if (answer == QMessageBox::No) {
        written(store->deleteSectionWithItems(section, nullptr));
    }
}

} // namespace SectionDeletion
