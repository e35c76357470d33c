/*
 * Creates and upgrades the tables of the sensor store, one table and one index per kind, and tells
 * whether a file already has them. columnsOf() is the single source of the columns: creation,
 * upgrade, the check in isCurrent() and columnList() all derive from it, so a field added to a
 * kind reaches all four. Upgrades only add; no column is removed, renamed or retyped.
 */
#include "app/drive/sensors/SensorSchema.h"

#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/SqliteTransaction.h"
#include "app/platform/store/StoreError.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace kuldar {

namespace {

// Names are the program's own; quoting keeps a field such as "index" from reading as SQL.
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

struct Column {
    QString name;
    QString definition;
};

// The common columns come first, then the kind's own fields in their order, and columnList() keeps
// that order. Each NOT NULL column needs its default, since SQLite refuses to add such a column to
// an existing table without one. programId alone may be null, as a sample can lack a program.
std::vector<Column> columnsOf(const RobotSensorDataClass& sensorClass) {
    std::vector<Column> columns{
        {QStringLiteral("programId"), QStringLiteral("TEXT")},
        {QStringLiteral("runIndex"), QStringLiteral("INTEGER NOT NULL DEFAULT 0")},
        {QStringLiteral("timeStamp"), QStringLiteral("REAL NOT NULL DEFAULT 0")},
        {QStringLiteral("isValid"), QStringLiteral("INTEGER NOT NULL DEFAULT 0")},
    };
    for (const SensorField& field : sensorClass.fields())
        columns.push_back({QString::fromLatin1(field.name),
                           field.isInteger ? QStringLiteral("INTEGER NOT NULL DEFAULT 0") : QStringLiteral("REAL NOT NULL DEFAULT 0")});
    return columns;
}

// Unquoted, as sqlite_master stores it, so that isCurrent() can compare it directly; applyTable()
// adds the quotes for SQL.
QString indexName(const RobotSensorDataClass& sensorClass) { return sensorClass.name() + QStringLiteral("_run"); }

QSet<QString> existingColumns(SqliteConnection& connection, const QString& table) {
    QSet<QString> existing;
    QSqlQuery info = connection.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info.next()) existing.insert(info.value(1).toString());
    return existing;
}

void applyTable(SqliteConnection& connection, const RobotSensorDataClass& sensorClass) {
    const QString table = SensorSchema::table(sensorClass);
    const std::vector<Column> columns = columnsOf(sensorClass);
    QStringList definitions;
    for (const Column& column : columns) definitions.append(quoted(column.name) + QLatin1Char(' ') + column.definition);
    // Leaves an existing table untouched even if its columns differ, which is why the columns are
    // compared afterwards. For a table just created, that loop finds nothing to add.
    connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, definitions.join(QStringLiteral(", "))));

    // A file of an older schema gains the fields added since, each sample with 0 in them.
    const QSet<QString> existing = existingColumns(connection, table);
    for (const Column& column : columns) {
        if (existing.contains(column.name)) continue;
        connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, quoted(column.name), column.definition));
    }
    // Comes after the added columns because an index can only name columns that exist. Its order
    // suits picking one program's run and reading it by time without a separate sort.
    connection.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"programId\", \"runIndex\", \"timeStamp\")")
                        .arg(quoted(indexName(sensorClass)), table));
}

}  // namespace

void SensorSchema::apply(SqliteConnection& connection, const std::vector<const RobotSensorDataClass*>& classes) {
    // Checked before the transaction starts, so a file with a higher version is refused before any
    // table is touched. A new SQLite file reports 0 and goes through the full creation.
    const int found = connection.userVersion();
    if (found > version)
        StoreError::raise(StoreErrorCode::NewerSchema, QStringLiteral("The sensor store was written with schema %1; this version reads schema %2.")
                                                           .arg(found)
                                                           .arg(version));
    // SQLite treats table changes and the user version as part of the transaction, so the new
    // tables and the new number take effect together at the commit.
    SqliteTransaction transaction(connection);
    for (const RobotSensorDataClass* sensorClass : classes) applyTable(connection, *sensorClass);
    if (found != version) connection.setUserVersion(version);
    transaction.commit();
}

// Only reads, so it can run without a write lock. It compares names, not column types, and extra
// tables or columns do not matter.
bool SensorSchema::isCurrent(SqliteConnection& connection, const std::vector<const RobotSensorDataClass*>& classes) {
    if (connection.userVersion() != version) return false;
    QSet<QString> objects;
    // Tables and indexes are both listed here, so one set answers for the two.
    QSqlQuery names = connection.exec(QStringLiteral("SELECT name FROM sqlite_master"));
    while (names.next()) objects.insert(names.value(0).toString());
    return std::all_of(classes.cbegin(), classes.cend(), [&](const RobotSensorDataClass* sensorClass) {
        if (!objects.contains(sensorClass->name()) || !objects.contains(indexName(*sensorClass))) return false;
        const QSet<QString> existing = existingColumns(connection, table(*sensorClass));
        const std::vector<Column> columns = columnsOf(*sensorClass);
        return std::all_of(columns.cbegin(), columns.cend(), [&](const Column& column) { return existing.contains(column.name); });
    });
}

QString SensorSchema::table(const RobotSensorDataClass& sensorClass) { return quoted(sensorClass.name()); }

// For a kind with a single field "x" this gives "programId", "runIndex", "timeStamp", "isValid",
// "x", each name in its quotes.
QString SensorSchema::columnList(const RobotSensorDataClass& sensorClass) {
    QStringList names;
    for (const Column& column : columnsOf(sensorClass)) names.append(quoted(column.name));
    return names.join(QStringLiteral(", "));
}

}  // namespace kuldar
