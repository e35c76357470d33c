#pragma once

#include <QString>

namespace kuldar::test {

// Makes SQLite answer for one file what a full disk, a read-only disk or a forbidden file make
// it answer, whatever the user running the tests may do: a file system of SQLite's own (a VFS
// over the default one) is made the process's default while a FaultySqliteFiles lives. Files
// whose path starts with `path` (the store, its log and its shared memory) get the fault; every
// other file passes through untouched.
class FaultySqliteFiles {
public:
    enum class Fault {
        DiskFull,      // every write answers SQLITE_FULL
        ReadOnlyDisk,  // opening for writing answers SQLITE_READONLY
        NoPermission,  // opening answers SQLITE_PERM
    };

    FaultySqliteFiles(const QString& path, Fault fault);
    ~FaultySqliteFiles();
    FaultySqliteFiles(const FaultySqliteFiles&) = delete;
    FaultySqliteFiles& operator=(const FaultySqliteFiles&) = delete;
};

}  // namespace kuldar::test
