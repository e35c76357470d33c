#pragma once

#include "app/platform/store/RecordClass.h"

#include <QList>
#include <QString>

#include <functional>

namespace kuldar {

class StoreMigration;

// One step of a migration: it runs when the file's schema version is below `belowVersion`.
struct StoreMigrationStep {
    int belowVersion = 0;
    std::function<void(StoreMigration& migration)> migrate;
};

// What an object store is opened with: its one SQLite file, the schema version the classes
// stand for (kept in the file's `PRAGMA user_version`), the record classes, and the migration
// steps in the order they run.
struct StoreConfiguration {
    QString path;
    int schemaVersion = 0;
    QList<RecordClassPtr> classes;
    QList<StoreMigrationStep> migrationSteps;
};

}  // namespace kuldar
