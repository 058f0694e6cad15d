/*
 * Implements the two file-writing commands. Each asks for a target through askTarget, which starts
 * in the remembered folder and stores the chosen file's folder for next time. The file is then
 * written by InventoryCopy or CsvExport, and a failure is reported with the path in the platform's
 * separators and the writer's own error text.
 */
#include "dialogs/copycommands.h"

#include "dialogs/filedialogstart.h"
#include "exchange/csvexport.h"
#include "storage/inventorycopy.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// The file name the user chose (the dialog adds suffix to a name without
// one); empty when the user cancelled. The dialog asks before an existing
// file is replaced.
QString askTarget(QWidget *parent, const QString &title, const QString &filter,
                  const QString &suffix)
{
    QFileDialog dialog(parent, title, fileDialogStart(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // Cancelling, or accepting with no selection, gives the empty text that both callers treat as
    // "do nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString path = dialog.selectedFiles().constLast();
    // Only a chosen file updates the remembered folder; a cancelled dialog leaves it as it was.
    rememberFileDialogFolder(path);
    return path;
}

} // namespace

namespace CopyCommands {

QString saveCopy(QWidget *parent, const QString &source)
{
    QString path = askTarget(parent, QStringLiteral("Save a Copy"),
                             QStringLiteral("Vantoro (*.vtro)"), QStringLiteral("vtro"));
    if (path.isEmpty())
        return QString();
    // The default suffix is added only to a name with no suffix at all, so "backup.old" would stay
    // as it is; this turns it into "backup.old.vtro".
    if (!path.endsWith(QStringLiteral(".vtro")))
        path += QStringLiteral(".vtro");
    QString error;
    if (InventoryCopy::write(source, path, &error))
        return path;
    // After a failed write the empty return tells the caller that no copy exists.
    QMessageBox::critical(parent, QStringLiteral("Vantoro File Error"),
                          QStringLiteral("The copy could not be written to %1.\n%2")
                              .arg(QDir::toNativeSeparators(path), error));
    return QString();
}

void exportCsv(QWidget *parent, const QList<const Item *> &items)
{
    const QString path = askTarget(parent, QStringLiteral("Export as CSV"),
                                   QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QString error;
    // The CSV name keeps whatever suffix the user typed; only a name without one gets ".csv".
    if (!CsvExport::write(path, items, &error)) {
        QMessageBox::critical(parent, QStringLiteral("Export Error"),
                              QStringLiteral("The items could not be written to %1.\n%2")
                                  .arg(QDir::toNativeSeparators(path), error));
    }
}

} // namespace CopyCommands
