#pragma once

#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorChartLayout.h"

#include <mutex>

namespace kuldar {

// The class of a charted sample kind: its chart data, legend and axes, all from its chart spec.
// The two legend caches (live and recorded charts keep their own on/off states) are built on
// first use and dropped by resetLegends; the packet queue and the main thread may both reach
// them, so a cache is built and read under the class's lock.
class ChartableSensorClass : public RobotSensorDataClass {
public:
    ChartableSensorClass(QString name, std::vector<SensorField> fields, Factory factory, SensorChartLayout spec);

    const SensorChartLayout* chartLayout() const override { return &spec_; }
    // One empty styled data set per series (label and colour set), then the minimum data set.
    std::optional<std::vector<SensorLineDataSet>> emptyChartSets() const override;
    // Every sample of the run query, each adding one entry to every series.
    std::optional<SensorLineChartData> chartDataForRun(qint64 run) const override;
    std::optional<SensorLineChartData> liveChartData() const override;
    // A hidden, unlabelled styled data set with the one entry (0, yAxisMinimum).
    std::optional<SensorLineDataSet> minimumDataSet() const override;
    std::vector<std::shared_ptr<SensorChartDataSet>> legendDataSetsForState(bool live) const override;
    std::vector<std::shared_ptr<SensorChartDataSet>> defaultLegendSets() const override;
    void resetLegends() const override;
    double yAxisMinimum() const override;
    std::optional<QString> xAxisTitle() const override;
    std::optional<QString> yAxisTitle() const override;

private:
    SensorChartLayout spec_;
    mutable std::mutex legendLock_;
    mutable std::optional<std::vector<std::shared_ptr<SensorChartDataSet>>> recordedLegend_;
    mutable std::optional<std::vector<std::shared_ptr<SensorChartDataSet>>> liveLegend_;
};

}  // namespace kuldar
