#pragma once

#include <optional>

namespace kuldar {

// A span of values on one axis.
struct ChartRange {
    double min = 0;
    double max = 0;
    double span() const { return max - min; }
    friend bool operator==(const ChartRange&, const ChartRange&) = default;
};

// Which part of a chart's data is in view, and how far the user may zoom: the chart library
// draws whatever range it is given, so the limits on the visible spans, zooming around a point
// and scrolling to an x value live here and the chart view applies the result to its axes.
//
// The content is the data's extent (y with a tenth of its span of room above and below, unless
// the y axis has a fixed minimum, or both axes with a fixed room when one is set). The view never shows more than the content in x, except when
// a smallest x span larger than the content is asked for: the content then starts at the left.
// Zoom factors are kept while the content changes, as the user left them.
class ChartViewport {
public:
    // The data's extent; none while there is no data. A single x value or y value is widened
    // by one unit each way.
    void setContent(std::optional<ChartRange> x, std::optional<ChartRange> y);
    // The y axis starts here whatever the data (a bar chart's value axis starts at 0).
    void setYAxisMinimum(std::optional<double> minimum);
    // Both axes keep this many units free below and above the data, in place of y's tenth.
    void setFixedRoom(std::optional<double> units);

    bool hasContent() const { return hasContent_; }
    ChartRange contentX() const { return contentX_; }
    ChartRange contentY() const { return contentY_; }
    ChartRange visibleX() const;
    ChartRange visibleY() const;
    double highestVisibleX() const { return visibleX().max; }

    // Bounds on the visible spans; a bound of 0 or less is no bound.
    void setVisibleXRangeMaximum(double span);
    void setVisibleXRangeMinimum(double span);
    void setVisibleYRangeMinimum(double span);
    std::optional<double> visibleXRangeMaximum() const { return maxXSpan_; }
    std::optional<double> visibleXRangeMinimum() const { return minXSpan_; }
    std::optional<double> visibleYRangeMinimum() const { return minYSpan_; }

    // Multiplies the zoom by the factors (above 1 zooms in) around the point (x, y), which stays
    // where it was on the screen.
    void zoom(double scaleX, double scaleY, double x, double y);
    // Puts x at the left edge of the view, as far as the content allows.
    void moveViewToX(double x);
    // Moves the view by the value distances, as far as the content allows.
    void translate(double dx, double dy);

private:
    double visibleXSpan() const;
    double visibleYSpan() const;
    void limit();

    bool hasContent_ = false;
    ChartRange contentX_;
    ChartRange contentY_;
    std::optional<double> yAxisMinimum_;
    std::optional<double> fixedRoom_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double left_ = 0;
    double bottom_ = 0;
    std::optional<double> maxXSpan_;
    std::optional<double> minXSpan_;
    std::optional<double> minYSpan_;
};

}  // namespace kuldar
