#pragma once

#include "app/drive/charts/LineChartConfiguration.h"

namespace kuldar {

// A live chart: thinner axes without time grid lines or value axis line, no titles, and input
// only in full screen.
class LineChartLiveConfiguration : public LineChartConfiguration {
public:
    void styleLineChart(LineChartSurface& chart) override;
    void setChartInteractionsForFullScreen(bool fullScreen, LineChartSurface& chart) override;
    bool shouldDrawAxis(int, bool) const override { return false; }
};

}  // namespace kuldar
