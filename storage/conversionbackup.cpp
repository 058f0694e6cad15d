#include "storage/conversionbackup.h"

#include "storage/backupfolder.h"
#include "storage/inventorycopy.h"

#include <QDateTime>
#include <QFileInfo>

namespace ConversionBackup {

bool write(const QString &inventoryPath, QString *error)
{
    if (!BackupFolder::make(error))
        return false;
    // Two conversions within one second (one version step each) must not
    // replace the copy of the older state.
    const QString name =
        BackupFolder::conversionBackupPath(inventoryPath, QDateTime::currentDateTime());
    QString target = name;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = name.chopped(5) + QStringLiteral("-%1.vtro").arg(n);
    return InventoryCopy::copyBytes(inventoryPath, target, error);
}

} // namespace ConversionBackup
