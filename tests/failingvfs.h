#pragma once

// A SQLite file layer for tests that makes one chosen write fail, as a full
// disk would. install() puts it in front of the system's default layer (Qt's
// driver uses the system SQLite, so every connection opened afterwards goes
// through it); until a failure is armed it only counts. Writes are the calls
// that change a file: xWrite (fails with SQLITE_FULL), xTruncate and xSync
// (fail with the matching I/O error). Reads are xRead calls.
namespace FailingVfs {

// Registers the layer as the default one; a second call changes nothing.
void install();
// From now on, the n-th write fails (1 is the next one); 0 fails none.
// Counting starts again at zero.
void failWriteNumber(int n);
// The same for the n-th read (fails with SQLITE_IOERR_READ).
void failReadNumber(int n);
// Writes and reads seen since the counting last started.
int writesSeen();
int readsSeen();
// Fails nothing and starts counting again.
void reset();

} // namespace FailingVfs
