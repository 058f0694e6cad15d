/*
 * Registers a SQLite VFS that wraps the system default VFS and counts every file write. The write
 * whose number was set by failWriteNumber returns SQLITE_FULL. Each file it opens carries a
 * pointer to a separately allocated system file, and every method except xWrite passes straight
 * through to that file. install fills the two method tables once and registers the VFS as the
 * default, so connections opened afterwards use it. The write counter is shared by all files and
 * connections.
 */
#include "failingvfs.h"

#include <sqlite3.h>

#include <cstdlib>

namespace {

sqlite3_vfs failingVfs;
sqlite3_vfs *systemVfs = nullptr;
sqlite3_io_methods failingMethods;
// 0 never equals a count that starts at 1, so it plans no failure.
int failAt = 0;
int writes = 0;

// The system VFS's file, followed by what it needs (szOsFile of that VFS).
struct WrappedFile
{
    // base must come first: SQLite treats the szOsFile block as an sqlite3_file, and the cast in
    // real relies on this layout.
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *file)
{
    return reinterpret_cast<WrappedFile *>(file)->real;
}

int wrappedClose(sqlite3_file *file)
{
    sqlite3_file *inner = real(file);
    const int rc = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
    // The inner block is freed after its own close, because wrappedOpen allocated it with calloc.
    std::free(inner);
    return rc;
}

int wrappedRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int wrappedWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    // Example: after failWriteNumber(3), the first two writes go through. The third returns
    // SQLITE_FULL without touching the file, and later writes go through again because the count
    // has moved past failAt.
    if (++writes == failAt)
        return SQLITE_FULL;
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}

int wrappedTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return real(file)->pMethods->xTruncate(real(file), size);
}

int wrappedSync(sqlite3_file *file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}

int wrappedFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int wrappedLock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}

int wrappedUnlock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}

int wrappedCheckReservedLock(sqlite3_file *file, int *result)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), result);
}

int wrappedFileControl(sqlite3_file *file, int op, void *arg)
{
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}

int wrappedSectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int wrappedDeviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

// Version 1 methods only: SQLite then uses no shared memory (no WAL) and no
// memory mapping, which keeps every page write an xWrite call.
int wrappedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *wrapped = reinterpret_cast<WrappedFile *>(file);
    // base.pMethods stays null until the inner open succeeds, so SQLite does not call xClose on a
    // file that was never opened.
    wrapped->base.pMethods = nullptr;
    // calloc zeroes the block, so the inner pMethods reads null if the system open fails before
    // setting it.
    wrapped->real = static_cast<sqlite3_file *>(std::calloc(1, size_t(systemVfs->szOsFile)));
    if (!wrapped->real)
        return SQLITE_NOMEM;
    const int rc = systemVfs->xOpen(systemVfs, name, wrapped->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (wrapped->real->pMethods)
            wrapped->real->pMethods->xClose(wrapped->real);
        std::free(wrapped->real);
        return rc;
    }
    wrapped->base.pMethods = &failingMethods;
    return SQLITE_OK;
}

int wrappedDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return systemVfs->xDelete(systemVfs, name, syncDir);
}

int wrappedAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return systemVfs->xAccess(systemVfs, name, flags, result);
}

int wrappedFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return systemVfs->xFullPathname(systemVfs, name, size, out);
}

int wrappedRandomness(sqlite3_vfs *, int size, char *out)
{
    return systemVfs->xRandomness(systemVfs, size, out);
}

int wrappedSleep(sqlite3_vfs *, int microseconds)
{
    return systemVfs->xSleep(systemVfs, microseconds);
}

int wrappedCurrentTime(sqlite3_vfs *, double *now)
{
    return systemVfs->xCurrentTime(systemVfs, now);
}

int wrappedGetLastError(sqlite3_vfs *, int size, char *out)
{
    return systemVfs->xGetLastError ? systemVfs->xGetLastError(systemVfs, size, out) : 0;
}

} // namespace

namespace FailingVfs {

void install()
{
    // A second install returns at once, so the tables are filled and registered only once.
    if (systemVfs)
        return;
    systemVfs = sqlite3_vfs_find(nullptr);
    failingMethods.iVersion = 1;
    failingMethods.xClose = wrappedClose;
    failingMethods.xRead = wrappedRead;
    failingMethods.xWrite = wrappedWrite;
    failingMethods.xTruncate = wrappedTruncate;
    failingMethods.xSync = wrappedSync;
    failingMethods.xFileSize = wrappedFileSize;
    failingMethods.xLock = wrappedLock;
    failingMethods.xUnlock = wrappedUnlock;
    failingMethods.xCheckReservedLock = wrappedCheckReservedLock;
    failingMethods.xFileControl = wrappedFileControl;
    failingMethods.xSectorSize = wrappedSectorSize;
    failingMethods.xDeviceCharacteristics = wrappedDeviceCharacteristics;

    failingVfs.iVersion = 1;
    // SQLite allocates this many bytes per open file, which is enough only for the wrapper; the
    // system file's own size goes into the calloc in wrappedOpen.
    failingVfs.szOsFile = int(sizeof(WrappedFile));
    failingVfs.mxPathname = systemVfs->mxPathname;
    failingVfs.zName = "vantoro-failing";
    failingVfs.xOpen = wrappedOpen;
    failingVfs.xDelete = wrappedDelete;
    failingVfs.xAccess = wrappedAccess;
    failingVfs.xFullPathname = wrappedFullPathname;
    failingVfs.xRandomness = wrappedRandomness;
    failingVfs.xSleep = wrappedSleep;
    failingVfs.xCurrentTime = wrappedCurrentTime;
    failingVfs.xGetLastError = wrappedGetLastError;
    // The 1 makes this VFS the default, so code that names no VFS opens its files through it.
    sqlite3_vfs_register(&failingVfs, 1);
}

void failWriteNumber(int n)
{
    failAt = n;
    writes = 0;
}

int writesSeen()
{
    return writes;
}

void reset()
{
    failWriteNumber(0);
}

} // namespace FailingVfs
