#pragma once

#include <memory>

namespace kuldar {

class SqliteConnection;
struct StoreConfiguration;

// Opens an object store's file and brings it to the configured schema. The file is only read
// until it is known to be an SQLite file of an older schema version (or to lack a table, column
// or index of this one): a store that needs nothing is opened without a write lock. A failure is
// Error (domain "ObjectStore") whose code says why (StoreOpenFailure: busy, read-only, full, no
// permission, corrupt, a newer version) and leaves the file as it was. A lock held by another
// program is not waited for: the caller waits, on its own clock. The new schema, the migration
// steps due and the version bump run in one transaction: a step that fails leaves the file at
// its old version.
class StoreOpener {
public:
    static std::unique_ptr<SqliteConnection> open(const StoreConfiguration& configuration);
};

}  // namespace kuldar
