/*
 * Keeps the settings file system.db on the shared default connection. open connects to it and
 * builds its tables when the file does not exist yet; otherwise it checks the version and shows an
 * error box for an unsupported one. Each public call first checks that the connection is still on
 * system.db and opens it again if not, because opening an inventory file takes the connection
 * away. The destructor closes the connection only while it still holds system.db.
 */
#include "storage/systemdatabase.h"

#include "model/logging.h"
#include "storage/sharedconnection.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString systemFileName = QStringLiteral("system.db");

} // namespace

SystemDatabase::SystemDatabase()
{
    open();
}

SystemDatabase::~SystemDatabase()
{
    if (isConnected())
        SharedConnection::database().close();
}

bool SystemDatabase::isConnected() const
{
    return SharedConnection::isOpenOn(systemFileName);
}

bool SystemDatabase::open()
{
    if (!QFileInfo::exists(systemFileName)) {
        // SQLite creates the missing file on open, so the tables are made right after.
        if (!SharedConnection::connectTo(systemFileName))
            return false;
        createTables();
        return true;
    }
    if (!SharedConnection::connectTo(systemFileName))
        return false;
    // version() finds the connection already on system.db here, so it does not call open() again.
    if (isSupportedVersion(version()))
        return true;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantoro File Error"),
                    QStringLiteral("The system file you are trying to open is invalid.\n"),
                    QMessageBox::Ok, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return false;
}

bool SystemDatabase::createTables()
{
    if (!isConnected())
        return false;
    // recentfiles holds a single row with fileid 1, which lastFile and setLastFile read and
    // overwrite; filedata gives fileVersion its text.
    static const char *const statements[] = {
        "CREATE TABLE recentfiles( fileid int, filename varchar(200));",
        "INSERT INTO recentfiles(fileid, filename) VALUES (1, '');",
        "CREATE TABLE filedata( version varchar(10) );",
        "INSERT INTO filedata( version ) VALUES ( '2.1' );",
    };
    QSqlQuery query(SharedConnection::database());
    // A failed statement is only logged, and the remaining ones still run.
    for (const char *statement : statements) {
        if (!query.exec(QString::fromLatin1(statement)))
            qCDebug(lcVantoro) << "SystemDatabase:" << query.lastError().text();
    }
    return true;
}

QString SystemDatabase::version()
{
    if (!isConnected())
        open();
    if (!isConnected())
        return QStringLiteral("unknown");
    return SharedConnection::fileVersion();
}

bool SystemDatabase::isSupportedVersion(const QString &version)
{
    if (!isConnected())
        open();
    return version == QLatin1String("1.2") || version == QLatin1String("2.0") ||
           version == QLatin1String("2.1");
}

QString SystemDatabase::lastFile()
{
    if (!isConnected())
        open();
    QSqlQuery query(SharedConnection::database());
    // An empty QString comes back when the file cannot be opened or holds no row 1.
    if (isConnected() &&
        query.exec(QStringLiteral("SELECT filename FROM recentfiles WHERE fileid = 1")) &&
        query.next())
        return query.value(0).toString();
    return QString();
}

void SystemDatabase::setLastFile(const QString &path)
{
    if (!isConnected())
        open();
    if (!isConnected())
        return;
    QSqlQuery query(SharedConnection::database());
    query.prepare(QStringLiteral("UPDATE recentfiles SET filename = :filename WHERE fileid = 1;"));
    query.bindValue(QStringLiteral(":filename"), path);
    if (!query.exec())
        qCDebug(lcVantoro) << "SystemDatabase:" << query.lastError().text();
}
