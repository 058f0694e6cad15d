#pragma once

// A SQLite VFS, installed as the default one, that passes everything to the
// system's VFS but can fail one write as a full disk would (SQLITE_FULL).
// Qt's SQLite driver uses the system library, so every connection opened
// after install() goes through it.
namespace FailingVfs {

void install();
// The n-th write from now (1 = the next one) fails; 0 fails none.
void failWriteNumber(int n);
// Writes seen since the last failWriteNumber() or reset().
int writesSeen();
// No failure planned, count back to 0.
void reset();

} // namespace FailingVfs
