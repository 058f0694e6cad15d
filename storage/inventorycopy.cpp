#include "storage/inventorycopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const QString connectionName = QStringLiteral("vantoro-copy");

// An empty file with a fresh name beside target, kept until it is renamed
// into place or the holder goes out of scope.
class PartFile
{
public:
    explicit PartFile(const QString &targetPath)
        : m_file(QFileInfo(targetPath).absolutePath() + QLatin1Char('/') +
                 QFileInfo(targetPath).fileName() + QStringLiteral(".XXXXXX.part"))
    {
    }
    ~PartFile()
    {
        if (!m_renamed && !m_path.isEmpty())
            QFile::remove(m_path);
    }
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    bool create(QString *error)
    {
        // The name is reserved by creating the file; VACUUM INTO accepts an empty one.
        m_file.setAutoRemove(false);
        if (!m_file.open()) {
            *error = m_file.errorString();
            return false;
        }
        m_path = m_file.fileName();
        m_file.close();
        return true;
    }
    QString path() const { return m_path; }

    // Makes the content durable, then gives it the target's name in one step.
    bool moveTo(const QString &targetPath, QString *error)
    {
        QFile written(m_path);
        if (!written.open(QIODevice::ReadWrite)) {
            *error = written.errorString();
            return false;
        }
        if (::fsync(written.handle()) != 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        written.close();
        // rename() replaces an existing target atomically; QFile::rename would refuse it.
        if (std::rename(QFile::encodeName(m_path).constData(),
                        QFile::encodeName(targetPath).constData()) != 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        m_renamed = true;
        return true;
    }

private:
    QTemporaryFile m_file;
    QString m_path;
    bool m_renamed = false;
};

bool vacuumInto(const QString &sourcePath, const QString &partPath, QString *error)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(sourcePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("VACUUM INTO :target"));
            query.bindValue(QStringLiteral(":target"), partPath);
            ok = query.exec();
            if (!ok)
                *error = query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return ok;
}

// Replacing the file with a copy of itself would leave the program's open
// connection on a file that no longer has a name.
bool isSameFile(const QString &sourcePath, const QString &targetPath, QString *error)
{
    const QFileInfo target(targetPath);
    if (!target.exists() || target.canonicalFilePath() != QFileInfo(sourcePath).canonicalFilePath())
        return false;
    *error = QStringLiteral("A file cannot be copied onto itself.");
    return true;
}

} // namespace

namespace InventoryCopy {

bool write(const QString &sourcePath, const QString &targetPath, QString *error)
{
    // SQLite would open a missing source as a new, empty database.
    if (!QFileInfo(sourcePath).isFile()) {
        *error =
            QStringLiteral("The file %1 does not exist.").arg(QDir::toNativeSeparators(sourcePath));
        return false;
    }
    if (isSameFile(sourcePath, targetPath, error))
        return false;
    PartFile part(targetPath);
    return part.create(error) && vacuumInto(sourcePath, part.path(), error) &&
           part.moveTo(targetPath, error);
}

bool copyBytes(const QString &sourcePath, const QString &targetPath, QString *error)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    if (isSameFile(sourcePath, targetPath, error))
        return false;
    PartFile part(targetPath);
    if (!part.create(error))
        return false;
    QFile target(part.path());
    if (!target.open(QIODevice::WriteOnly)) {
        *error = target.errorString();
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() && source.error() != QFileDevice::NoError) {
            *error = source.errorString();
            return false;
        }
        if (target.write(block) != block.size()) {
            *error = target.errorString();
            return false;
        }
    }
    if (!target.flush()) {
        *error = target.errorString();
        return false;
    }
    target.close();
    return part.moveTo(targetPath, error);
}

} // namespace InventoryCopy
