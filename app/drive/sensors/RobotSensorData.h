#pragma once

#include "app/drive/sensors/LiveDisplayable.h"
#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/RobotSensorDisplayModel.h"
#include "app/drive/sensors/SensorLineDataSet.h"
#include "app/drive/sensors/SensorRow.h"
#include "app/drive/sensors/SensorStoreHandle.h"

#include <QFuture>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QColor;
class QObject;
class QTextDocument;

namespace kuldar {

class RobotSensorDataClass;
class RobotSensorDataContainer;
struct RobotSensorRuns;
class SensorChartDataSet;

// One sensor sample of one packet, the base of the eight sample kinds, and (in its static
// members) the sensor store's interface: runs, the active program, saving, expiry and the chart
// lists.
//
// Samples are numbered per program and run. Every sample made while a program is active gets
// the program's id and the run after `lastRun`, which is cached until the active program
// changes, sensors start or stop, or the store is cleared: saving does not move it, so a whole
// run shares one number.
//
// The store is used from the main thread and the packet queue; each call opens its own handle on
// its own thread. The process-wide values (active program, last-run cache, first time stamp,
// distance totals, legend caches) are guarded, each operation on them one unit.
class RobotSensorData : public LiveDisplayable {
public:
    ~RobotSensorData() override = default;

    std::optional<QString> programId;
    qint64 runIndex = 0;
    // Milliseconds since 1 January 2001 00:00:00 UTC.
    double timeStamp = 0;
    bool isValid = false;

    virtual const RobotSensorDataClass& sensorClass() const = 0;
    // The kind's own fields, in its class's field order, as the store keeps them.
    virtual std::vector<double> fieldValues() const = 0;

    // One chart entry per series: x is relativeTimeStampForRun, y the series' value. Nothing
    // for a kind that is not charted.
    virtual std::vector<SensorChartEntry> dataEntriesForRun(qint64 run) const;
    // The value text of the series that the legend entry's index names; none for an index
    // without a series or a kind that is not charted.
    std::unique_ptr<QTextDocument> currentValueForDataSet(const SensorChartDataSet& dataSet) const override;
    virtual std::unique_ptr<QTextDocument> displayStringForValue(double value) const;
    // The magnitude of a kind with a combined value (velocity, accelerometer).
    virtual std::optional<double> combinedValue() const { return std::nullopt; }

    // Whether the store still holds this sample (a run, or the store, may have been deleted since
    // it was read).
    bool isStillStored() const;
    // The earliest sample of this kind in the active program's run.
    std::shared_ptr<RobotSensorData> firstDataPointForRun(qint64 run) const;
    // Whole milliseconds since the first time stamp, which the first sample of the run sets when
    // no packet has set it yet.
    double relativeTimeStampForRun(qint64 run) const;

    // --- The store ---
    static SensorStoreHandle sensorDataStore();
    // Accelerometer, attitude, distance, gyroscope, position, velocity, ambient light, colour.
    static const std::vector<const RobotSensorDataClass*>& allSensorClasses();
    // At start-up: when more than expiryThreshold() distance samples are stored, reports
    // `sensorDbShrink` with the count and deletes, in every kind, the run holding the newest
    // sample beyond the threshold and everything older.
    static void expireSensorData();
    static qint64 expiryThreshold();
    // Tests use a smaller threshold than 568,100.
    static void setExpiryThreshold(qint64 count);
    static void clearSensorDataStore();
    static std::optional<QString> activeProgramId();
    static void setActiveProgramId(const std::optional<QString>& programId);
    // The active program's highest run with position samples, or -1; cached.
    static qint64 lastRun();
    // At the stop of sensors: keeps the active program's last run and the four before it.
    static void resetRunIndex();
    static void updateSensorDataFromProgram(const QString& oldProgramId, const QString& newProgramId);
    // While `context` lives, the samples of a program the service gave its own identifier move to
    // it (kProgramIdentifierUpdatedNotification with the old identifier). The application calls
    // it once at start.
    static void followProgramIdentifiers(QObject* context);
    // What the robot's sensor streaming is to tell the store (RobotSensorRuns::install): a run
    // starts clean and a stopped run ends.
    static RobotSensorRuns robotRuns();
    // At the start of sensors: a new time origin, the last run looked up again, distance from 0.
    static void cleanUpSensorData();
    static double firstTimeStamp();
    static void setFirstTimeStamp(double timeStamp);
    static void resetFirstTimestamp();
    // Announces the packet's valid samples (never ambient light) on the main thread
    // (SensorStoreChanges) and hands them to the store, which commits them with the others of
    // the same tenth of a second (SensorSampleBatch).
    static void saveSensorData(const RobotSensorDataContainer& container);

    // --- CSV export ---
    // Accelerometer, attitude, distance, gyroscope, position, velocity, colour.
    static const std::vector<const RobotSensorDataClass*>& csvSensorClasses();
    // Those of the CSV kinds with a sample of the active program in the run, in that order.
    static std::vector<const RobotSensorDataClass*> sensorDataTypesForRun(qint64 run);
    // The kind's samples of the run as a CSV file (SensorCsvExport).
    static QFuture<QUrl> exportSensorDataToCSVForSensorClass(const RobotSensorDataClass& sensorClass, qint64 run);

    // --- Charts ---
    static std::optional<std::vector<RobotSensorDisplayModel>> robotGraphModels();
    // None when the active program has no position sample in any run.
    static std::optional<std::vector<RobotSensorDisplayModel>> robotGraphModelsForRunIndex(qint64 run);
    static std::vector<RobotSensorDisplayModel> liveGraphModels();
    // Robot management tells whether the connected robot has a colour sensor; none: no robot.
    static void setColorSensorQuery(std::function<bool()> hasColorSensor);
    static void resetLegends();
    // Sets the entries when given, then the label and the colour.
    static void fillDataSet(SensorLineDataSet& dataSet, const std::optional<std::vector<SensorChartEntry>>& values,
                            const QString& label, const QColor& color);

protected:
    // A sample of a packet made now: the active program and the run after lastRun.
    explicit RobotSensorData(double timeStamp);
    explicit RobotSensorData(const SensorRow& row);
};

}  // namespace kuldar
