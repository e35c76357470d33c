#include "app/platform/store/StoreOpener.h"

#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/SqliteTransaction.h"
#include "app/platform/store/StoreConfiguration.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreMigration.h"
#include "app/platform/store/StoreTable.h"

#include <QSet>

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

}  // namespace

std::unique_ptr<SqliteConnection> StoreOpener::open(const StoreConfiguration& configuration) {
    const QList<StoreTable> tables = tablesOf(configuration);
    const QString& path = configuration.path;
    std::unique_ptr<SqliteConnection> connection;
    int found = 0;
    try {
        connection = std::make_unique<SqliteConnection>(path);
        // The first statement reads the file's header: a file of another kind fails here, unchanged.
        found = connection->userVersion();
    } catch (const Error& error) {
        failOpening(StoreErrorCode::CannotOpen, path, error.message(), &error);
    }
    if (found > configuration.schemaVersion)
        failOpening(StoreErrorCode::NewerSchema, path,
                    QStringLiteral("it was written by a newer version of the application (schema %1; this version reads up to %2)")
                        .arg(found)
                        .arg(configuration.schemaVersion));
    try {
        // A commit is in the log on disk before it returns, so it survives the application's
        // crash and the machine's.
        if (connection->scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
            failOpening(StoreErrorCode::CannotOpen, path, QStringLiteral("it cannot keep a write-ahead log"));
        connection->exec(QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (const Error& error) {
        if (error.domain() == StoreError::domain) throw;
        failOpening(StoreErrorCode::CannotOpen, path, error.message(), &error);
    }
    try {
        migrate(*connection, configuration, tables, found);
    } catch (const Error& error) {
        failOpening(found == configuration.schemaVersion ? StoreErrorCode::CannotOpen : StoreErrorCode::MigrationFailed, path,
                    error.message(), &error);
    } catch (const std::exception& error) {
        failOpening(StoreErrorCode::MigrationFailed, path, QString::fromLocal8Bit(error.what()));
    }
    return connection;
}

}  // namespace kuldar
