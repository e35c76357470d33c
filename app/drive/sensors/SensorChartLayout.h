#pragma once

#include "app/ui/kit/base/TrovColor.h"

#include <optional>
#include <vector>

namespace kuldar {

// One line of a charted kind: its label in the chart's data, its title in the legend and its
// colour. The texts are English keys of the string table.
struct SensorSeries {
    const char* chartLabel;
    const char* legendTitle;
    TrovColor (*color)();
};

// What a charted kind's class shows: its series in chart order, the value its y axis always
// reaches (none: no minimum data set at all), its axis title, and the format and unit word of
// its value texts (no unit: the number alone). The texts are English keys of the string table.
struct SensorChartLayout {
    std::vector<SensorSeries> series;
    std::optional<double> yAxisMinimum;
    const char* yAxisTitle;
    const char* valueFormat;
    const char* unit;
};

}  // namespace kuldar
