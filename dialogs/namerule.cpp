/*
 * Rules the name dialogs share: which text of a name field to save, whether a name is blank, and
 * how a refused name is reported.
 */
#include "dialogs/namerule.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QString>

namespace NameRule {

QString entered(const QString &typed, const QString &stored)
{
    return typed == stored ? stored : typed.trimmed();
}

bool isBlank(const QString &name)
{
    return name.trimmed().isEmpty();
}

void refuse(QWidget *dialog, QLineEdit *field, const QString &title, const QString &reason)
{
    QMessageBox::warning(dialog, title, reason);
    field->setFocus();
    // Selecting the whole text lets the next keystroke replace the refused name.
    field->selectAll();
}

} // namespace NameRule
