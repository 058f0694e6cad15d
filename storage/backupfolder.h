#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Where the backups of inventory files live and what they are called. Every
// name carries a key made from the file's absolute path, so that two files
// of the same name in different folders never share backups.
namespace BackupFolder {

// $XDG_DATA_HOME/vantoro/backups, or ~/.local/share/vantoro/backups when the
// variable is unset or not absolute.
QString path();
// Creates the folder when it is missing; false, with the reason, when that fails.
bool make(QString *error);
// The first 8 hex digits of the SHA-1 of the file's absolute path.
QString key(const QString &inventoryPath);
QString dailyBackupPath(const QString &inventoryPath, const QDate &day);
QString conversionBackupPath(const QString &inventoryPath, const QDateTime &when);
// The daily backups of that file only, oldest first.
QStringList dailyBackups(const QString &inventoryPath);

} // namespace BackupFolder
