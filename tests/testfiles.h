#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace TestFiles
