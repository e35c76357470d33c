#pragma once

namespace kuldar {

class LineChartSurface;

// How a line chart looks and what the user may do with it, by mode.
class LineChartConfigurable {
public:
    virtual ~LineChartConfigurable() = default;
    // Axes, legend and texts.
    virtual void styleLineChart(LineChartSurface& chart) = 0;
    virtual void setChartInteractionsForFullScreen(bool fullScreen, LineChartSurface& chart) = 0;
    // Whether the chart shows the axis's title (0 x, 1 y).
    virtual bool shouldDrawAxis(int axis, bool isFullScreen) const = 0;
};

}  // namespace kuldar
