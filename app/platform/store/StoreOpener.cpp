#include "app/platform/store/StoreOpener.h"

#include "app/platform/PrivateFiles.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/SqliteTransaction.h"
#include "app/platform/store/StoreConfiguration.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreMigration.h"
#include "app/platform/store/StoreOpenFailure.h"
#include "app/platform/store/StoreTable.h"

#include <QSet>

#include <algorithm>

namespace kuldar {

namespace {

QList<StoreTable> tablesOf(const StoreConfiguration& configuration) {
    QList<StoreTable> tables;
    QSet<QString> names;
    for (const RecordClassPtr& recordClass : configuration.classes) {
        tables.append(StoreTable(recordClass));
        if (names.contains(recordClass->schema.className))
            StoreError::raise(StoreErrorCode::UnknownClass, QStringLiteral("The class %1 is declared twice").arg(recordClass->schema.className));
        names.insert(recordClass->schema.className);
    }
    for (const RecordClassPtr& recordClass : configuration.classes)
        for (const RecordProperty& property : recordClass->schema.properties)
            if (property.kind != RecordPropertyKind::Value && !names.contains(property.objectClassName))
                StoreError::raise(StoreErrorCode::UnknownClass, QStringLiteral("%1.%2 holds %3, which the store is not opened with")
                                                                    .arg(recordClass->schema.className, property.name, property.objectClassName));
    return tables;
}

[[noreturn]] void failOpening(StoreErrorCode code, const QString& path, const QString& why, const Error* cause = nullptr) {
    QVariantMap userInfo;
    if (cause) userInfo.insert(QStringLiteral("underlyingError"), cause->message());
    throw Error(StoreError::domain, int(code), QStringLiteral("The object store %1 cannot be opened: %2").arg(path, why),
                cause ? cause->failureReason() : QString(), userInfo);
}

void migrate(SqliteConnection& connection, const StoreConfiguration& configuration, const QList<StoreTable>& tables, int found) {
    SqliteTransaction transaction(connection);
    const bool fresh = found == 0 && connection.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toLongLong() == 0;
    for (const StoreTable& table : tables) table.create(connection);
    // A new file has no old rows for the steps to carry over.
    if (!fresh) {
        StoreMigration migration(connection, found, tables);
        for (const StoreMigrationStep& step : configuration.migrationSteps)
            if (found < step.belowVersion) step.migrate(migration);
    }
    for (const StoreTable& table : tables) table.index(connection);
    if (found != configuration.schemaVersion) connection.setUserVersion(configuration.schemaVersion);
    transaction.commit();
}

bool isMigrationDue(SqliteConnection& connection, const StoreConfiguration& configuration, const QList<StoreTable>& tables,
                    int found) {
    if (found != configuration.schemaVersion) return true;
    const QSet<QString> objects = StoreTable::existingObjects(connection);
    return !std::all_of(tables.cbegin(), tables.cend(), [&](const StoreTable& table) { return table.isInPlace(connection, objects); });
}

// A commit is in the log on disk before it returns, so it survives the application's crash and
// the machine's.
void useWriteAheadLog(SqliteConnection& connection, const QString& path) {
    if (!connection.useWriteAheadLog()) failOpening(StoreErrorCode::CannotOpen, path, QStringLiteral("it cannot keep a write-ahead log"));
    connection.exec(QStringLiteral("PRAGMA synchronous = FULL"));
}

}  // namespace

std::unique_ptr<SqliteConnection> StoreOpener::open(const StoreConfiguration& configuration) {
    const QList<StoreTable> tables = tablesOf(configuration);
    const QString& path = configuration.path;
    std::unique_ptr<SqliteConnection> connection;
    int found = 0;
    bool migrationDue = false;
    try {
        // Owner-only from its creation, with the log files SQLite makes beside it in the same mode.
        PrivateFiles::makeFile(path);
        // A lock held by another program is answered at once: the caller waits on its own clock,
        // with the user told, instead of inside SQLite on the main thread.
        connection = std::make_unique<SqliteConnection>(path, 0);
        // The first statement reads the file's header: a file of another kind fails here, unchanged.
        found = connection->userVersion();
        if (found > configuration.schemaVersion)
            failOpening(StoreErrorCode::NewerSchema, path,
                        QStringLiteral("it was written by a newer version of the application (schema %1; this version reads up to %2)")
                            .arg(found)
                            .arg(configuration.schemaVersion));
        migrationDue = isMigrationDue(*connection, configuration, tables, found);
        useWriteAheadLog(*connection, path);
    } catch (const Error& error) {
        if (error.domain() == StoreError::domain) throw;
        failOpening(StoreOpenFailure::classify(error, path), path, error.message(), &error);
    }
    // Only a file that needs it is written to, so that opening takes no write lock: another
    // program reading or writing the store at the same time does not stop the application.
    if (migrationDue) {
        try {
            migrate(*connection, configuration, tables, found);
        } catch (const Error& error) {
            const StoreErrorCode code = StoreOpenFailure::classify(error, path);
            failOpening(code == StoreErrorCode::CannotOpen ? StoreErrorCode::MigrationFailed : code, path, error.message(), &error);
        } catch (const std::exception& error) {
            failOpening(StoreErrorCode::MigrationFailed, path, QString::fromLocal8Bit(error.what()));
        }
    }
    connection->setBusyTimeout(SqliteConnection::defaultBusyTimeoutMs);
    return connection;
}

}  // namespace kuldar
