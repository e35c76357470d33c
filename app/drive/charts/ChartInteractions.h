#pragma once

namespace kuldar {

// What the user may do with a chart, as the chart library's switches: drag to pan, zoom each
// axis (the mouse wheel zooms x, with Shift y; a trackpad pinch zooms x, or both axes together
// with pinch zoom on), double-click to zoom in, and tap or drag to highlight values. Without
// user interaction the chart takes no mouse input at all.
struct ChartInteractions {
    bool userInteractionEnabled = true;
    bool dragEnabled = true;
    bool scaleXEnabled = true;
    bool scaleYEnabled = true;
    bool pinchZoomEnabled = false;
    bool doubleTapToZoomEnabled = true;
    bool highlightPerTapEnabled = true;
    bool highlightPerDragEnabled = true;

    void setScaleEnabled(bool enabled) { scaleXEnabled = scaleYEnabled = enabled; }
};

}  // namespace kuldar
