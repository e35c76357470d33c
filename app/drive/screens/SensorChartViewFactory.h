#pragma once

#include "app/drive/sensors/SensorChartStyle.h"

namespace kuldar {

class RobotChartView;

// The recorded chart view that draws a chart entry's style: lines, bars, or (any other style) the
// location path. Unconfigured and unparented: the caller owns it and configures it before showing.
class SensorChartViewFactory {
public:
    static RobotChartView* recordedChartView(SensorChartStyle style);
};

}  // namespace kuldar
