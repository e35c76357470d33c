#pragma once

#include <QtGlobal>

namespace kuldar {

// How a chart entry is drawn; the numbers are stored with the chart lists' entries.
enum class SensorChartStyle : qint64 {
    Line = 0,
    Bar = 1,
    Location = 2,
    Orientation = 3,
};

}  // namespace kuldar
