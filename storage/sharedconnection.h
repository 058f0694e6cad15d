#pragma once

#include <QSqlDatabase>
#include <QString>

// The inventory file and system.db take turns on the default connection:
// connecting one closes the other. Reusing the one registered connection
// (instead of registering a new one) keeps every handle valid and quiet.
namespace SharedConnection {

// Closes whatever file the connection has open and opens the file at path.
// An empty path never opens.
bool connectTo(const QString &path);
// Whether the connection is open, and on the file at path.
bool isOpenOn(const QString &path);
QSqlDatabase database();
// The version text of the open file: the first table named "reg" (older
// files) or "filedata" that yields one, in the driver's order; else "unknown".
QString fileVersion();

} // namespace SharedConnection
