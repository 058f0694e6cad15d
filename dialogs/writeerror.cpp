#include "dialogs/writeerror.h"

#include <QMessageBox>
#include <QString>

namespace WriteError {

void show(QWidget *parent, const QString &title, const QString &errorText)
{
    QMessageBox::critical(parent, title,
                          QStringLiteral("The change could not be written to the inventory "
                                         "file.\n") +
                              errorText);
}

} // namespace WriteError
