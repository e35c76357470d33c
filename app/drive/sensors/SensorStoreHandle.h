#pragma once

#include "app/drive/sensors/SensorRow.h"
#include "app/platform/store/SqliteTransaction.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kuldar {

class RobotSensorData;
class RobotSensorDataClass;
class SqliteConnection;

// The calling thread's way into the sensor store, as SensorStore::open() gives it; never handed
// to another thread. A handle without a connection (storage off) is not open and must not be
// used. Every operation throws Error when SQLite fails; writes go inside write().
//
// A program id of none matches the samples made while no program was active.
class SensorStoreHandle {
public:
    SensorStoreHandle() = default;
    explicit SensorStoreHandle(SqliteConnection* connection) : connection_(connection) {}

    bool isOpen() const { return connection_ != nullptr; }
    SqliteTransaction write(SqliteTransaction::Wait wait = SqliteTransaction::Wait::forLock);

    void add(const RobotSensorData& sample);
    // Each kind's samples in the order given, several rows a statement.
    void addAll(const std::vector<std::shared_ptr<const RobotSensorData>>& samples);

    // The samples of one program and run, oldest first; the first `limit` of them when given.
    std::vector<std::shared_ptr<RobotSensorData>> samplesOfRun(const RobotSensorDataClass& sensorClass,
                                                               const std::optional<QString>& programId, qint64 run,
                                                               std::optional<qint64> limit = std::nullopt);
    bool hasSamplesOfRun(const RobotSensorDataClass& sensorClass, const std::optional<QString>& programId, qint64 run);
    // Whether the run still has a sample taken at `timeStamp`.
    bool hasSampleAt(const RobotSensorDataClass& sensorClass, const std::optional<QString>& programId, qint64 run,
                     double timeStamp);
    // The program's highest run, or none when it has no sample of the kind.
    std::optional<qint64> largestRunIndex(const RobotSensorDataClass& sensorClass, const std::optional<QString>& programId);
    // Samples of every program and run.
    qint64 count(const RobotSensorDataClass& sensorClass);
    // The sample at `position` counting from the newest (0), or none.
    std::optional<SensorRow> newestAt(const RobotSensorDataClass& sensorClass, qint64 position);
    std::optional<double> newestTimeStampOfRun(const RobotSensorDataClass& sensorClass,
                                               const std::optional<QString>& programId, qint64 run);

    void deleteUpToTimeStamp(const RobotSensorDataClass& sensorClass, double timeStamp);
    void deleteRunsUpTo(const RobotSensorDataClass& sensorClass, const std::optional<QString>& programId, qint64 run);
    void deleteAll(const RobotSensorDataClass& sensorClass);
    void changeProgram(const RobotSensorDataClass& sensorClass, const QString& from, const QString& to);

private:
    void insertRows(const RobotSensorDataClass& sensorClass, const std::vector<const RobotSensorData*>& samples);

    SqliteConnection* connection_ = nullptr;
};

}  // namespace kuldar
