#pragma once

#include <QString>

// The byte-for-byte copy of an inventory file taken before a conversion
// rewrites it. The program never removes these copies.
namespace ConversionBackup {

// Writes the copy into the backups folder; false, with the reason in error,
// when it could not be written whole.
bool write(const QString &inventoryPath, QString *error);

} // namespace ConversionBackup
