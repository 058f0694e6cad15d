/*
 * Makes the day's backup through the backups folder helpers, then trims that file's daily backups
 * to the newest DailyBackup::kept. The trim runs whether the copy was just written or already
 * there, but not after a failure.
 */
#include "storage/dailybackup.h"

#include "storage/backupfolder.h"
#include "storage/inventorycopy.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

void removeOldBackups(const QString &inventoryPath)
{
    const QStringList backups = BackupFolder::dailyBackups(inventoryPath);
    // The first size minus kept entries of the list are removed, so the list's order decides which
    // survive; with 20 backups and kept 14, indices 0 to 5 go, and with 14 or fewer nothing does.
    for (int i = 0; i < backups.size() - DailyBackup::kept; ++i)
        QFile::remove(backups.at(i));
}

} // namespace

namespace DailyBackup {

Result write(const QString &inventoryPath, QString *error, const QDate &day)
{
    if (!BackupFolder::make(error))
        return Result::Failed;
    const QString target = BackupFolder::dailyBackupPath(inventoryPath, day);
    Result result = Result::AlreadyThere;
    if (!QFileInfo::exists(target)) {
        if (!InventoryCopy::write(inventoryPath, target, error))
            return Result::Failed;
        result = Result::Written;
    }
    removeOldBackups(inventoryPath);
    return result;
}

QString failureText(const QString &error)
{
    return QStringLiteral("Backup not written: ") + error;
}

} // namespace DailyBackup
