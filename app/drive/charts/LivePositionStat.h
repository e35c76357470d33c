#pragma once

#include "app/drive/sensors/LiveDisplayable.h"

namespace kuldar {

// The location chart's live figure: the total distance driven, in cm.
class LivePositionStat : public LiveDisplayable {
public:
    explicit LivePositionStat(double value) : value_(value) {}

    double value() const { return value_; }
    // "Total Distance: 12.5 cm", whatever the entry: the figure in the regular font at 17
    // points, a plain space, the unit at 15, in the user's decimal separator.
    std::unique_ptr<QTextDocument> currentValueForDataSet(const SensorChartDataSet& dataSet) const override;

private:
    double value_;
};

}  // namespace kuldar
