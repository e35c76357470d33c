#pragma once

#include "app/drive/charts/LineChartConfiguration.h"

namespace kuldar {

// A recorded run: in full screen the user may zoom (double-click, pinch) and highlight; the time
// title always shows, the value title only in full screen.
class LineChartStaticConfiguration : public LineChartConfiguration {
public:
    void setChartInteractionsForFullScreen(bool fullScreen, LineChartSurface& chart) override;
    bool shouldDrawAxis(int axis, bool isFullScreen) const override;
};

}  // namespace kuldar
