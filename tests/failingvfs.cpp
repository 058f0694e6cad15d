#include "failingvfs.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// The wrapped file: the real layer's file follows this header in the same
// allocation, as SQLite sizes it through szOsFile.
struct FailingFile
{
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_vfs *realVfs = nullptr;
sqlite3_vfs failingVfs;
int writeToFail = 0;
int readToFail = 0;
int writes = 0;
int reads = 0;

sqlite3_file *realFile(sqlite3_file *file)
{
    return reinterpret_cast<FailingFile *>(file)->real;
}

bool nextWriteFails()
{
    return ++writes == writeToFail;
}

int fileClose(sqlite3_file *file)
{
    return realFile(file)->pMethods->xClose(realFile(file));
}

int fileRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    if (++reads == readToFail)
        return SQLITE_IOERR_READ;
    return realFile(file)->pMethods->xRead(realFile(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    if (nextWriteFails())
        return SQLITE_FULL;
    return realFile(file)->pMethods->xWrite(realFile(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    if (nextWriteFails())
        return SQLITE_IOERR_TRUNCATE;
    return realFile(file)->pMethods->xTruncate(realFile(file), size);
}

int fileSync(sqlite3_file *file, int flags)
{
    if (nextWriteFails())
        return SQLITE_IOERR_FSYNC;
    return realFile(file)->pMethods->xSync(realFile(file), flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return realFile(file)->pMethods->xFileSize(realFile(file), size);
}

int fileLock(sqlite3_file *file, int lock)
{
    return realFile(file)->pMethods->xLock(realFile(file), lock);
}

int fileUnlock(sqlite3_file *file, int lock)
{
    return realFile(file)->pMethods->xUnlock(realFile(file), lock);
}

int fileCheckReservedLock(sqlite3_file *file, int *result)
{
    return realFile(file)->pMethods->xCheckReservedLock(realFile(file), result);
}

int fileControl(sqlite3_file *file, int op, void *argument)
{
    return realFile(file)->pMethods->xFileControl(realFile(file), op, argument);
}

int fileSectorSize(sqlite3_file *file)
{
    return realFile(file)->pMethods->xSectorSize(realFile(file));
}

int fileDeviceCharacteristics(sqlite3_file *file)
{
    return realFile(file)->pMethods->xDeviceCharacteristics(realFile(file));
}

int fileShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return realFile(file)->pMethods->xShmMap(realFile(file), region, size, extend, memory);
}

int fileShmLock(sqlite3_file *file, int offset, int count, int flags)
{
    return realFile(file)->pMethods->xShmLock(realFile(file), offset, count, flags);
}

void fileShmBarrier(sqlite3_file *file)
{
    realFile(file)->pMethods->xShmBarrier(realFile(file));
}

int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return realFile(file)->pMethods->xShmUnmap(realFile(file), deleteFlag);
}

int fileFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pointer)
{
    return realFile(file)->pMethods->xFetch(realFile(file), offset, amount, pointer);
}

int fileUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pointer)
{
    return realFile(file)->pMethods->xUnfetch(realFile(file), offset, pointer);
}

const sqlite3_io_methods failingMethods = {3,
                                           fileClose,
                                           fileRead,
                                           fileWrite,
                                           fileTruncate,
                                           fileSync,
                                           fileSize,
                                           fileLock,
                                           fileUnlock,
                                           fileCheckReservedLock,
                                           fileControl,
                                           fileSectorSize,
                                           fileDeviceCharacteristics,
                                           fileShmMap,
                                           fileShmLock,
                                           fileShmBarrier,
                                           fileShmUnmap,
                                           fileFetch,
                                           fileUnfetch};

int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *wrapped = reinterpret_cast<FailingFile *>(file);
    wrapped->base.pMethods = nullptr;
    wrapped->real = reinterpret_cast<sqlite3_file *>(wrapped + 1);
    const int result = realVfs->xOpen(realVfs, name, wrapped->real, flags, outFlags);
    // SQLite closes a file only when its methods are set.
    if (wrapped->real->pMethods)
        wrapped->base.pMethods = &failingMethods;
    return result;
}

int vfsDelete(sqlite3_vfs *, const char *name, int syncDirectory)
{
    return realVfs->xDelete(realVfs, name, syncDirectory);
}

int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return realVfs->xAccess(realVfs, name, flags, result);
}

int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return realVfs->xFullPathname(realVfs, name, size, out);
}

void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return realVfs->xDlOpen(realVfs, name);
}

void vfsDlError(sqlite3_vfs *, int size, char *message)
{
    realVfs->xDlError(realVfs, size, message);
}

void (*vfsDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return realVfs->xDlSym(realVfs, handle, symbol);
}

void vfsDlClose(sqlite3_vfs *, void *handle)
{
    realVfs->xDlClose(realVfs, handle);
}

int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return realVfs->xRandomness(realVfs, size, out);
}

int vfsSleep(sqlite3_vfs *, int microseconds)
{
    return realVfs->xSleep(realVfs, microseconds);
}

int vfsCurrentTime(sqlite3_vfs *, double *now)
{
    return realVfs->xCurrentTime(realVfs, now);
}

int vfsGetLastError(sqlite3_vfs *, int size, char *message)
{
    return realVfs->xGetLastError(realVfs, size, message);
}

int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return realVfs->xCurrentTimeInt64(realVfs, now);
}

} // namespace

namespace FailingVfs {

void install()
{
    if (realVfs)
        return;
    realVfs = sqlite3_vfs_find(nullptr);
    std::memset(&failingVfs, 0, sizeof failingVfs);
    failingVfs.iVersion = 2;
    failingVfs.szOsFile = int(sizeof(FailingFile)) + realVfs->szOsFile;
    failingVfs.mxPathname = realVfs->mxPathname;
    failingVfs.zName = "failing";
    failingVfs.xOpen = vfsOpen;
    failingVfs.xDelete = vfsDelete;
    failingVfs.xAccess = vfsAccess;
    failingVfs.xFullPathname = vfsFullPathname;
    failingVfs.xDlOpen = vfsDlOpen;
    failingVfs.xDlError = vfsDlError;
    failingVfs.xDlSym = vfsDlSym;
    failingVfs.xDlClose = vfsDlClose;
    failingVfs.xRandomness = vfsRandomness;
    failingVfs.xSleep = vfsSleep;
    failingVfs.xCurrentTime = vfsCurrentTime;
    failingVfs.xGetLastError = vfsGetLastError;
    failingVfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    sqlite3_vfs_register(&failingVfs, 1);
}

void failWriteNumber(int n)
{
    reset();
    writeToFail = n;
}

void failReadNumber(int n)
{
    reset();
    readToFail = n;
}

int writesSeen()
{
    return writes;
}

int readsSeen()
{
    return reads;
}

void reset()
{
    writeToFail = 0;
    readToFail = 0;
    writes = 0;
    reads = 0;
}

} // namespace FailingVfs
