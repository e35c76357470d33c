#pragma once

namespace kuldar {

// Hears taps on a recorded chart.
class SensorChartInteration {
public:
    virtual ~SensorChartInteration() = default;
    virtual void chartViewWasTapped() = 0;
};

}  // namespace kuldar
