#pragma once

#include <QDate>
#include <QString>

// The backup of an inventory file made at its first opening on a day, in
// the backups folder. The newest daily backups of each file are kept, older
// ones of that file removed; backups of other files and the copies made
// before a conversion are never touched.
namespace DailyBackup {

enum class Result
{
    Written,
    AlreadyThere,
    Failed
};

constexpr int kept = 14;

// Writes day's backup of the file unless one exists, then removes that
// file's daily backups beyond the newest `kept`. On failure the reason is
// in error and nothing else has changed.
Result write(const QString &inventoryPath, QString *error, const QDate &day = QDate::currentDate());
// What the status bar says after a failure.
QString failureText(const QString &error);

} // namespace DailyBackup
