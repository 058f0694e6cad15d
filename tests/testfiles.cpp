/*
 * Builds fixture files from outside the program: inventory databases fed through the sqlite3 tool,
 * raw byte files, PNG pictures, and an executable shell script that records how it was started.
 * makeInventory rests on sqlite and schemaSql, and writeStandInViewer rests on writeBytes.
 * recordedCalls and readLines read back the files that script writes.
 */
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

namespace TestFiles {

QString schemaSql()
{
    // The filedata row carries version 2.1. A test that needs an older file lowers it with an
    // UPDATE in its extra statements.
    return QStringLiteral(
        "CREATE TABLE item (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT NULL, manufacturer "
        "VARCHAR(100), model VARCHAR(100), categoryid INTEGER, locationid INTEGER, serialnumber "
        "VARCHAR(100), dateacquired DATE, quantity INTEGER, itemvalue DECIMAL, imagelocation "
        "VARCHAR(200), deleted BOOL);\n"
        "CREATE TABLE category (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT NULL, deleted "
        "BOOL);\n"
        "CREATE TABLE location (id INTEGER PRIMARY KEY, name VARCHAR(100) NOT NULL, deleted "
        "BOOL);\n"
        "CREATE TABLE filedata( firstname varchar(50), lastname varchar(50), address "
        "varchar(200), version varchar(10) );\n"
        "INSERT INTO filedata( firstname, lastname, address, version ) VALUES ( '', '', '', "
        "'2.1' );\n");
}

QString sqlite(const QString &file, const QString &sql)
{
    QProcess process;
    // -batch runs sqlite3 without its interactive prompt. The statements go in on standard input,
    // and closing the write channel ends that input, so the tool runs them and exits.
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
    process.write(sql.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(30000);
    const QByteArray errors = process.readAllStandardError();
    // Errors are only warned about. The caller gets just the trimmed output and cannot tell a
    // failed statement from an empty result.
    if (!errors.isEmpty())
        qWarning("sqlite3: %s", errors.constData());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString makeInventory(const QString &path, const QString &extraSql)
{
    // Removing an earlier file first makes sqlite3 create a fresh database instead of running the
    // CREATE TABLE statements against tables that already exist.
    QFile::remove(path);
    sqlite(path, schemaSql() + extraSql);
    return path;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A file that cannot be opened is left as it is, and nothing is reported.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QString makePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "PNG");
    return path;
}

void writeStandInViewer(const QString &folder, const QString &recordDir)
{
    const QString path = folder + QStringLiteral("/vantoro-help");
    // Each run writes its arguments, one a line, to call-<shell pid>.part, then renames it to
    // .txt. Because $$ differs per start, every call gets its own file, and recordedCalls,
    // matching only *.txt, never sees a half-written one.
    writeBytes(path, QStringLiteral("#!/bin/sh\n"
                                    "out='%1/call-'$$\n"
                                    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done"
                                    " > \"$out.part\"\n"
                                    "mv \"$out.part\" \"$out.txt\"\n")
                         .arg(recordDir)
                         .toUtf8());
    // Execute permission for the owner is what lets the script be started as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList recordedCalls(const QString &recordDir)
{
    return QDir(recordDir).entryList({QStringLiteral("call-*.txt")}, QDir::Files);
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Text ending in a newline splits into a trailing empty string, which is dropped here. An
    // empty file therefore yields no lines rather than one empty line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace TestFiles
