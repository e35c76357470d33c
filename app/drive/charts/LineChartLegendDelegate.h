#pragma once

#include <memory>

namespace kuldar {

class SensorChartDataSet;

// Hears the legend's toggles: the data set's `toggled` has just changed.
class LineChartLegendDelegate {
public:
    virtual ~LineChartLegendDelegate() = default;
    virtual void legendDidTapToggleForDataSet(const std::shared_ptr<SensorChartDataSet>& dataSet) = 0;
};

}  // namespace kuldar
