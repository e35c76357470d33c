/*
 * Opens zooming and tap highlighting on a recorded chart in full screen only, and decides which
 * axis titles show.
 */
#include "app/drive/charts/LineChartStaticConfiguration.h"

#include "app/drive/charts/LineChartSurface.h"

namespace kuldar {

void LineChartStaticConfiguration::setChartInteractionsForFullScreen(bool fullScreen, LineChartSurface& chart) {
    ChartInteractions& interactions = chart.interactions();
    interactions.highlightPerTapEnabled = fullScreen;
    interactions.doubleTapToZoomEnabled = fullScreen;
    interactions.pinchZoomEnabled = fullScreen;
}

// Axis 0 is the time axis and axis 1 the value axis; any other index gets no title.
bool LineChartStaticConfiguration::shouldDrawAxis(int axis, bool isFullScreen) const {
    if (axis == 0) return true;
    if (axis == 1) return isFullScreen;
    return false;
}

}  // namespace kuldar
