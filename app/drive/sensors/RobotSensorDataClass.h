#pragma once

#include "app/drive/sensors/SensorLineDataSet.h"
#include "app/drive/sensors/SensorRow.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kuldar {

class RobotSensorData;
class SensorChartDataSet;
struct SensorChartLayout;

// What is said of a sample kind as a whole, as opposed to one sample: the kind's name (also its
// table's in the store), its stored fields, its samples of a run, and the chart operations the
// chart views send it. One object per kind (RobotAccelerometerData::dataClass() and so on); chart
// entries and the store name a kind by it. The chart operations answer nothing here, and
// yAxisMinimum 0; the charted kinds answer them (ChartableSensorClass).
class RobotSensorDataClass {
public:
    using Factory = std::shared_ptr<RobotSensorData> (*)(const SensorRow& row);

    RobotSensorDataClass(QString name, std::vector<SensorField> fields, Factory factory);
    virtual ~RobotSensorDataClass() = default;
    RobotSensorDataClass(const RobotSensorDataClass&) = delete;
    RobotSensorDataClass& operator=(const RobotSensorDataClass&) = delete;

    const QString& name() const { return name_; }
    const std::vector<SensorField>& fields() const { return fields_; }
    std::shared_ptr<RobotSensorData> makeSample(const SensorRow& row) const { return factory_(row); }

    // The run query: this kind's samples of the active program and `run`, oldest first.
    std::vector<std::shared_ptr<RobotSensorData>> samplesForRun(qint64 run) const;
    // The first of them, or none.
    std::shared_ptr<RobotSensorData> firstSampleOfRun(qint64 run) const;
    // In one write transaction, deletes this kind's samples of the active program whose run is
    // at most `run`.
    void deleteRunEntriesFromRun(qint64 run) const;
    // The kind's word in CSV file names ("Gyroscope", translated); none for a kind without export.
    std::optional<QString> csvFilename() const;

    virtual const SensorChartLayout* chartLayout() const { return nullptr; }
    virtual std::optional<std::vector<SensorLineDataSet>> emptyChartSets() const { return std::nullopt; }
    virtual std::optional<SensorLineChartData> chartDataForRun(qint64) const { return std::nullopt; }
    virtual std::optional<SensorLineChartData> liveChartData() const { return std::nullopt; }
    virtual std::optional<SensorLineDataSet> minimumDataSet() const { return std::nullopt; }
    // Legend entries for live (true) or recorded (false) charts; empty for a kind not charted.
    virtual std::vector<std::shared_ptr<SensorChartDataSet>> legendDataSetsForState(bool) const { return {}; }
    virtual std::vector<std::shared_ptr<SensorChartDataSet>> defaultLegendSets() const { return {}; }
    virtual void resetLegends() const {}
    virtual double yAxisMinimum() const { return 0; }
    virtual std::optional<QString> xAxisTitle() const { return std::nullopt; }
    virtual std::optional<QString> yAxisTitle() const { return std::nullopt; }

private:
    QString name_;
    std::vector<SensorField> fields_;
    Factory factory_;
};

}  // namespace kuldar
