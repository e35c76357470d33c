#pragma once

#include "app/drive/sensors/RobotSensorData.h"

namespace kuldar {

// A sample of a charted kind: its chart entries and value texts come from its series values and
// its class's chart spec.
class ChartableSensorData : public RobotSensorData {
public:
    // The values of the kind's series, in series order.
    virtual std::vector<double> seriesValues() const = 0;
    // The values the legend entries' indexes name: the series order unless the kind says
    // otherwise.
    virtual std::vector<double> currentValues() const { return seriesValues(); }

    std::vector<SensorChartEntry> dataEntriesForRun(qint64 run) const override;
    std::unique_ptr<QTextDocument> currentValueForDataSet(const SensorChartDataSet& dataSet) const override;
    // The number in the kind's format, then its unit.
    std::unique_ptr<QTextDocument> displayStringForValue(double value) const override;

protected:
    using RobotSensorData::RobotSensorData;
};

}  // namespace kuldar
