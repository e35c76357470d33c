#pragma once

#include <QVariantMap>

#include <functional>

namespace kuldar {

class SqliteConnection;
class StoreTable;

// What a migration step works with. The file's tables already have the new classes' columns
// (older columns are kept, so their values can still be read); the step and the version bump
// run in one transaction with the rest of the migration.
class StoreMigration {
public:
    using Visit = std::function<void(const QVariantMap& oldValues, QVariantMap& newValues)>;

    StoreMigration(SqliteConnection& connection, int oldVersion, const QList<StoreTable>& tables);

    // The schema version the file had.
    int oldVersion() const { return oldVersion_; }
    // Visits every row of a class: `oldValues` holds every column the row had, as SQLite kept it;
    // `newValues` the class's plain values, read in their new types. The values the visit changes
    // in `newValues` are written back, converted to their properties' types. Throws Error for a
    // class or property the new schema lacks, or a value its property cannot hold.
    void enumerateObjects(const QString& className, const Visit& visit);

private:
    SqliteConnection& connection_;
    int oldVersion_;
    const QList<StoreTable>& tables_;
};

}  // namespace kuldar
