#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Fixture files made from outside the program, with the sqlite3 tool.
namespace TestFiles {

// The statements that make an empty inventory of the current format.
QString schemaSql();
// Runs sql with the sqlite3 tool on file and returns what it printed
// (rows separated by newlines, columns by '|'), trimmed.
QString sqlite(const QString &file, const QString &sql);
// Creates an inventory file of the current format holding what extraSql adds.
QString makeInventory(const QString &path, const QString &extraSql = QString());
void writeBytes(const QString &path, const QByteArray &bytes);
// Writes a PNG picture of the given size and returns its path.
QString makePicture(const QString &path, int width, int height);

// Writes an executable stand-in for the help viewer into folder: each start
// writes its arguments, one a line, to a file of its own in recordDir
// (renamed into place when complete).
void writeStandInViewer(const QString &folder, const QString &recordDir);
// The files of the calls recorded so far, by name.
QStringList recordedCalls(const QString &recordDir);
// The lines of a text file, without a last empty line.
QStringList readLines(const QString &path);

} // namespace TestFiles
