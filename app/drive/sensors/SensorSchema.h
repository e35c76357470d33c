#pragma once

#include <QString>

#include <vector>

namespace kuldar {

class RobotSensorDataClass;
class SqliteConnection;

// The store's tables: one per sample kind, named after it, with the common fields and the
// kind's own, and an index on (programId, runIndex, timeStamp) for the run query. Samples have
// no key of their own.
class SensorSchema {
public:
    static constexpr int version = 6;

    // Brings the file to this schema in one transaction: adds missing tables, columns and
    // indexes, and sets the version. Throws Error when the file is not a database or was written
    // with a newer schema, as opening then fails.
    static void apply(SqliteConnection& connection, const std::vector<const RobotSensorDataClass*>& classes);
    // Whether the file is at this schema with every table, column and index: found by reading
    // alone, so that opening such a file takes no write lock.
    static bool isCurrent(SqliteConnection& connection, const std::vector<const RobotSensorDataClass*>& classes);

    // The kind's quoted table name and its columns, common ones first.
    static QString table(const RobotSensorDataClass& sensorClass);
    static QString columnList(const RobotSensorDataClass& sensorClass);
    static int commonColumnCount() { return 4; }
};

}  // namespace kuldar
