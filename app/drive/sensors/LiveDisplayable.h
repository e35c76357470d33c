#pragma once

#include <memory>

class QTextDocument;

namespace kuldar {

class SensorChartDataSet;

// A value a live chart shows beside itself: a stored sample, or a figure a chart works out (the
// location chart's total distance). The live-value views ask it for the text of each legend entry.
class LiveDisplayable {
public:
    virtual ~LiveDisplayable() = default;
    // The value text for the legend entry, as rich text; none when it has nothing to show there.
    virtual std::unique_ptr<QTextDocument> currentValueForDataSet(const SensorChartDataSet& dataSet) const = 0;
};

}  // namespace kuldar
