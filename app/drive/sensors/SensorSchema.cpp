#include "app/drive/sensors/SensorSchema.h"

#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/SqliteTransaction.h"
#include "app/platform/Error.h"

#include <QSet>
#include <QStringList>

namespace kuldar {

namespace {

// Names are the program's own; quoting keeps a field such as "index" from reading as SQL.
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

struct Column {
    QString name;
    QString definition;
};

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

void applyTable(SqliteConnection& connection, const RobotSensorDataClass& sensorClass) {
    const QString table = SensorSchema::table(sensorClass);
    const std::vector<Column> columns = columnsOf(sensorClass);
    QStringList definitions;
    for (const Column& column : columns) definitions.append(quoted(column.name) + QLatin1Char(' ') + column.definition);
    connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, definitions.join(QStringLiteral(", "))));

    // A file of an older schema gains the fields added since, each sample with 0 in them.
    QSet<QString> existing;
    QSqlQuery info = connection.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info.next()) existing.insert(info.value(1).toString());
    for (const Column& column : columns) {
        if (existing.contains(column.name)) continue;
        connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, quoted(column.name), column.definition));
    }
    connection.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"programId\", \"runIndex\", \"timeStamp\")")
                        .arg(quoted(sensorClass.name() + QStringLiteral("_run")), table));
}

}  // namespace

void SensorSchema::apply(SqliteConnection& connection, const std::vector<const RobotSensorDataClass*>& classes) {
    const int found = connection.userVersion();
    if (found > version)
        throw Error(QStringLiteral("SensorStore"), 1,
                    QStringLiteral("The sensor store was written with schema %1; this version reads schema %2.")
                        .arg(found)
                        .arg(version));
    SqliteTransaction transaction(connection);
    for (const RobotSensorDataClass* sensorClass : classes) applyTable(connection, *sensorClass);
    if (found != version) connection.setUserVersion(version);
    transaction.commit();
}

QString SensorSchema::table(const RobotSensorDataClass& sensorClass) { return quoted(sensorClass.name()); }

QString SensorSchema::columnList(const RobotSensorDataClass& sensorClass) {
    QStringList names;
    for (const Column& column : columnsOf(sensorClass)) names.append(quoted(column.name));
    return names.join(QStringLiteral(", "));
}

}  // namespace kuldar
