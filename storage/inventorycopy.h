#pragma once

#include <QString>

// Copies of an inventory file that are whole or absent: each copy is written
// under a temporary name in the target's folder (a name that does not end in
// ".vtro"), flushed to the disk and only then renamed to the target. On
// failure no file is left behind and the target is as it was.
namespace InventoryCopy {

// A consistent copy made by SQLite (VACUUM INTO) on a read-only connection
// of its own, so the file and the program's connection to it stay untouched.
// An existing target is replaced.
bool write(const QString &sourcePath, const QString &targetPath, QString *error);
// The file's bytes exactly as they are; an existing target is replaced.
bool copyBytes(const QString &sourcePath, const QString &targetPath, QString *error);

} // namespace InventoryCopy
