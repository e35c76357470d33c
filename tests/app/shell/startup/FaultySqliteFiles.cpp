/*
 * Wraps SQLite's default VFS so that chosen files fail on demand. The constructor stores the real
 * VFS, the path and the fault in one shared record, then registers the wrapper as the default.
 * SQLite enters through vfsOpen, which either refuses the file or opens the real one behind a
 * FaultyFile. Later calls on that file mostly forward to the real handle, and fileWrite is where a
 * full disk shows. The record is shared by the whole process, so only one instance may live at a
 * time.
 */
#include "tests/app/shell/startup/FaultySqliteFiles.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace kuldar::test {

namespace {

// The callbacks read their settings from here, as the VFS is registered without private data. The
// real VFS belongs to SQLite and is only borrowed.
struct Faults {
    std::string path;
    FaultySqliteFiles::Fault fault = FaultySqliteFiles::Fault::DiskFull;
    sqlite3_vfs* real = nullptr;
};

Faults& faults() {
    static Faults shared;
    return shared;
}

// A file of the default file system, whose writes may fail.
struct FaultyFile {
    // Has to stay the first member: SQLite passes the file around as a sqlite3_file*, which the
    // functions below cast back to FaultyFile.
    sqlite3_file base;
    bool full;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real; }

int fileClose(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    const int result = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    // Pairs with the sqlite3_malloc in vfsOpen; the FaultyFile itself is SQLite's memory.
    sqlite3_free(real);
    return result;
}
int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}
int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Fails before any byte reaches the real file, so its content stays as it was. Reads,
    // truncation and syncs still go through.
    if (reinterpret_cast<FaultyFile*>(file)->full) return SQLITE_FULL;
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* file, sqlite3_int64 size) { return realOf(file)->pMethods->xTruncate(realOf(file), size); }
int fileSync(sqlite3_file* file, int flags) { return realOf(file)->pMethods->xSync(realOf(file), flags); }
int fileSize(sqlite3_file* file, sqlite3_int64* size) { return realOf(file)->pMethods->xFileSize(realOf(file), size); }
int fileLock(sqlite3_file* file, int lock) { return realOf(file)->pMethods->xLock(realOf(file), lock); }
int fileUnlock(sqlite3_file* file, int lock) { return realOf(file)->pMethods->xUnlock(realOf(file), lock); }
int fileCheckReservedLock(sqlite3_file* file, int* out) { return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out); }
int fileControl(sqlite3_file* file, int op, void* argument) { return realOf(file)->pMethods->xFileControl(realOf(file), op, argument); }
int fileSectorSize(sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); }
int fileDeviceCharacteristics(sqlite3_file* file) { return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file)); }
int fileShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return realOf(file)->pMethods->xShmMap(realOf(file), page, size, extend, out);
}
int fileShmLock(sqlite3_file* file, int offset, int n, int flags) { return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags); }
void fileShmBarrier(sqlite3_file* file) { realOf(file)->pMethods->xShmBarrier(realOf(file)); }
int fileShmUnmap(sqlite3_file* file, int deleteFlag) { return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag); }
// No memory mapping, so that every write goes through fileWrite.
int fileFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // OK with a null pointer tells SQLite that nothing is mapped, and it falls back to xRead.
    return SQLITE_OK;
}
int fileUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods fileMethods = {3,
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

// Compares only as many characters as the path has: with /tmp/a.db, /tmp/a.db-wal matches too, and
// so would /tmp/a.dbx. A null name, which SQLite passes for a temporary file, never matches.
bool isFaulty(const char* name) { return name && std::strncmp(name, faults().path.c_str(), faults().path.size()) == 0; }

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // After a failed open SQLite calls xClose only if pMethods is set, so it is cleared before the
    // first early return.
    faulty->base.pMethods = nullptr;
    const bool affected = isFaulty(name);
    using Fault = FaultySqliteFiles::Fault;
    if (affected && faults().fault == Fault::NoPermission) return SQLITE_PERM;
    if (affected && faults().fault == Fault::ReadOnlyDisk && (flags & SQLITE_OPEN_READWRITE)) return SQLITE_READONLY;
    sqlite3_vfs* real = faults().real;
    faulty->real = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
    std::memset(faulty->real, 0, real->szOsFile);
    const int result = real->xOpen(real, name, faulty->real, flags, outFlags);
    if (result != SQLITE_OK) {
        // A real VFS may set pMethods even when its open fails, and then needs xClose. SQLite sees
        // only the wrapper's null pMethods and will not call it; the zeroed memory makes the check
        // reliable.
        if (faulty->real->pMethods) faulty->real->pMethods->xClose(faulty->real);
        sqlite3_free(faulty->real);
        return result;
    }
    faulty->full = affected && faults().fault == Fault::DiskFull;
    faulty->base.pMethods = &fileMethods;
    return SQLITE_OK;
}

// The real VFS gets itself as first argument, not the wrapper, since it may keep its own data
// there. No fault applies here: an affected file can still be deleted.
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) { return faults().real->xDelete(faults().real, name, syncDir); }
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return faults().real->xAccess(faults().real, name, flags, out); }
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return faults().real->xFullPathname(faults().real, name, size, out);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return faults().real->xRandomness(faults().real, size, out); }
int vfsSleep(sqlite3_vfs*, int microseconds) { return faults().real->xSleep(faults().real, microseconds); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return faults().real->xCurrentTime(faults().real, out); }
int vfsLastError(sqlite3_vfs*, int size, char* out) { return faults().real->xGetLastError(faults().real, size, out); }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return faults().real->xCurrentTimeInt64(faults().real, out); }

// The size makes SQLite reserve room for a whole FaultyFile. The path limit of 1024 only holds
// until the constructor copies the real one.
sqlite3_vfs faultyVfs = {2,       int(sizeof(FaultyFile)), 1024,           nullptr,      "kq-faulty", nullptr,         vfsOpen,
                         vfsDelete, vfsAccess,            vfsFullPathname, nullptr,      nullptr,     nullptr,         nullptr,
                         vfsRandomness, vfsSleep,          vfsCurrentTime,  vfsLastError, vfsCurrentTimeInt64, nullptr, nullptr,
                         nullptr};

}  // namespace

FaultySqliteFiles::FaultySqliteFiles(const QString& path, Fault fault) {
    // Looked up before registering: afterwards the default would be the wrapper itself, and
    // forwarded calls would come back to it without end.
    faults().real = sqlite3_vfs_find(nullptr);
    faults().path = path.toStdString();
    faults().fault = fault;
    // SQLite sizes its path buffers by this limit and the real xFullPathname fills them, so the
    // two have to agree before the wrapper is in use.
    faultyVfs.mxPathname = faults().real->mxPathname;
    sqlite3_vfs_register(&faultyVfs, 1);
}

FaultySqliteFiles::~FaultySqliteFiles() {
    // The VFS that was the default before takes over again for new connections.
    sqlite3_vfs_unregister(&faultyVfs);
    faults().path.clear();
}

}  // namespace kuldar::test
