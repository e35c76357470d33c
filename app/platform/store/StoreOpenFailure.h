#pragma once

#include "app/platform/store/StoreError.h"

#include <QString>

namespace kuldar {

// Tells why a store's file could not be opened, from what SQLite answered and what the file
// system says of the file and its folder. Shared by every store, so that a busy, full or
// read-only store is never taken for a broken one: only SQLite's own word (not a database,
// damaged, or an integrity check that fails) makes a file Corrupt.
class StoreOpenFailure {
public:
    // `error` is SQLite's (domain SqliteConnection::errorDomain) or another failure of the open.
    static StoreErrorCode classify(const Error& error, const QString& path);
    // SQLite's quick integrity check on a read-only connection, for a file whose open failed in a
    // way SQLite did not explain; false when the check itself cannot run.
    static bool failsIntegrityCheck(const QString& path);
    // What the file system says of writing `path`, or else the nearest folder above it that is
    // there: ReadOnly or NoPermission, CannotOpen when it says nothing against it.
    static StoreErrorCode fileSystemReason(const QString& path);
    // A text for the log and for the user's "details", naming the file.
    static QString describe(StoreErrorCode code, const QString& path);
};

}  // namespace kuldar
