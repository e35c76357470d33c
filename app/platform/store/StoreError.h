#pragma once

#include "app/platform/Error.h"

#include <QString>

namespace kuldar {

// The object store's failures, as Error of domain "ObjectStore". SQLite's own failures while the
// store runs come as Error of domain "SQLite" (SqliteConnection::errorDomain).
enum class StoreErrorCode {
    CannotOpen = 1,       // a failure of none of the kinds below
    NewerSchema = 2,      // written by a newer version of the application
    MigrationFailed = 3,  // a migration step or the new schema could not be applied
    NestedWrite = 4,      // a write transaction begun inside another
    NotInWrite = 5,       // a change, commit or cancel outside a write transaction
    Invalidated = 6,      // a deleted record written, or added again
    UnknownClass = 7,     // a class the store was not opened with
    BadProperty = 8,      // a property the class lacks, or asked for by the accessor of another kind
    BadValue = 9,         // a value the property's type cannot hold
    BadPredicate = 10,    // a query text that does not parse, or whose arguments do not fit
    PrimaryKeyChange = 11,
    NotHeld = 12,         // a record this store does not hold (plain, or held by another store)
    // Why an open failed, each asking the user for something else. Only Corrupt is the file's
    // own fault; the others leave it as it is.
    Busy = 13,          // another program holds the file's lock
    ReadOnly = 14,      // the folder or the disk cannot be written
    DiskFull = 15,      // no room for the first write
    NoPermission = 16,  // the file or its folder may not be read or written by this user
    Corrupt = 17,       // SQLite says the file is not a database or is damaged
};

namespace StoreError {

inline const QString domain = QStringLiteral("ObjectStore");

[[noreturn]] inline void raise(StoreErrorCode code, const QString& message) {
    throw Error(domain, int(code), message);
}

}  // namespace StoreError

}  // namespace kuldar
