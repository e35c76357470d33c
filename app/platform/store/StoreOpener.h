#pragma once

#include <memory>

namespace kuldar {

class SqliteConnection;
struct StoreConfiguration;

// Opens an object store's file and brings it to the configured schema. The file is only read
// until it is known to be an SQLite file of this schema version or an older one: a file that is
// not a database, a folder that cannot be written, or a newer version fails with Error (domain
// "ObjectStore") and leaves the file as it was. The new schema, the migration steps due and the
// version bump run in one transaction: a step that fails leaves the file at its old version.
class StoreOpener {
public:
    static std::unique_ptr<SqliteConnection> open(const StoreConfiguration& configuration);
};

}  // namespace kuldar
