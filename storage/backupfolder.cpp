/*
 * Builds the backup folder's path, creates the folder, and names and lists the backups of one
 * inventory file. Every backup name starts with a prefix: the file's name, a dash, the key of its
 * absolute path and a dash. Daily backups then add a date. Conversion backups add "before-", the
 * current file version and a timestamp. All names end in ".vtro". dailyBackups matches only the
 * daily form with this file's prefix.
 */
#include "storage/backupfolder.h"

#include "storage/inventoryfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString suffix = QStringLiteral(".vtro");

// The file's name without ".vtro", followed by its key.
QString prefix(const QString &inventoryPath)
{
    QString stem = QFileInfo(inventoryPath).fileName();
    // Case-insensitive, so "Home.VTRO" gives "Home"; a name without the suffix is kept whole.
    if (stem.endsWith(suffix, Qt::CaseInsensitive))
        stem.chop(suffix.size());
    return stem + QLatin1Char('-') + BackupFolder::key(inventoryPath) + QLatin1Char('-');
}

} // namespace

namespace BackupFolder {

QString path()
{
    // Qt takes a relative XDG_DATA_HOME as it stands; the XDG rules say to
    // ignore it, and a relative one would follow the working directory.
    QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/vantoro/backups");
}

bool make(QString *error)
{
    const QString folder = path();
    // An existing folder counts as success; mkpath also creates any missing parents.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    *error =
        QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder));
    return false;
}

QString key(const QString &inventoryPath)
{
    // The absolute path is used, so a relative and an absolute path to the same file give the same
    // key.
    const QByteArray absolute = QFileInfo(inventoryPath).absoluteFilePath().toUtf8();
    // Eight hex digits are the first four bytes of the hash.
    return QString::fromLatin1(
        QCryptographicHash::hash(absolute, QCryptographicHash::Sha1).toHex().left(8));
}

QString dailyBackupPath(const QString &inventoryPath, const QDate &day)
{
    return path() + QLatin1Char('/') + prefix(inventoryPath) +
           day.toString(QStringLiteral("yyyy-MM-dd")) + suffix;
}

QString conversionBackupPath(const QString &inventoryPath, const QDateTime &when)
{
    return path() + QLatin1Char('/') + prefix(inventoryPath) + QStringLiteral("before-") +
           InventoryFile::currentVersion + QLatin1Char('-') +
           when.toString(QStringLiteral("yyyy-MM-dd-hhmmss")) + suffix;
}

QStringList dailyBackups(const QString &inventoryPath)
{
    // Anchored at both ends, with the prefix and the suffix escaped, so dots or brackets in a file
    // name match only themselves. Conversion backups, which have "before-" where the date stands,
    // never match.
    const QRegularExpression daily(QLatin1Char('^') +
                                   QRegularExpression::escape(prefix(inventoryPath)) +
                                   QStringLiteral("\\d{4}-\\d{2}-\\d{2}") +
                                   QRegularExpression::escape(suffix) + QLatin1Char('$'));
    QStringList found;
    const QDir folder(path());
    // Names sort by date, since the date is the only part that differs.
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (daily.match(name).hasMatch())
            found << folder.filePath(name);
    }
    return found;
}

} // namespace BackupFolder
