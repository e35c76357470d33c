/*
 * Keeps the visible window of a chart as a left and a bottom edge plus one zoom factor per axis.
 * The visible spans are not stored but derived, as content span divided by factor. Changes to
 * content, bounds, zoom or position end in limit(), which pulls the window back within its bounds.
 * The y minimum and the fixed room are merely stored, and count from the next setContent on.
 */
#include "app/drive/charts/ChartViewport.h"

#include <algorithm>

namespace kuldar {

namespace {

// The y axis keeps a tenth of the data's span free above and below it.
constexpr double yRoom = 0.1;

// The spans serve as divisors for the zoom, so a span of 0 must not get through: 5 to 5 becomes 4
// to 6.
ChartRange widened(ChartRange range) {
    if (range.span() == 0) {
        range.min -= 1;
        range.max += 1;
    }
    return range;
}

std::optional<double> positive(double span) { return span > 0 ? std::optional(span) : std::nullopt; }

// The smallest span is applied last and so wins over both the largest and the content: with
// content 10, largest 4 and smallest 6, the result is 6.
double limitedSpan(double span, double content, std::optional<double> largest, std::optional<double> smallest) {
    span = std::min(span, largest ? std::min(content, *largest) : content);
    return smallest ? std::max(span, *smallest) : span;
}

// The first visible value, with the view inside the content (or starting with it when the view
// is the larger).
double limitedStart(double start, double span, const ChartRange& content) {
    if (span >= content.span()) return content.min;
    // The return above keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With content 0 to 10 and a span of 4, a start of 8 becomes 6.
    return std::clamp(start, content.min, content.max - span);
}

}  // namespace

void ChartViewport::setContent(std::optional<ChartRange> x, std::optional<ChartRange> y) {
    if (!x || !y) {
        // Zoom and bounds survive the loss of data; the next content counts as the first again and
        // starts at its lower left.
        hasContent_ = false;
        return;
    }
    ChartRange contentX = widened(*x);
    ChartRange contentY = *y;
    if (yAxisMinimum_) contentY.min = *yAxisMinimum_;
    contentY = widened(contentY);
    if (fixedRoom_) {
        for (ChartRange* range : {&contentX, &contentY}) {
            range->min -= *fixedRoom_;
            range->max += *fixedRoom_;
        }
    } else {
        // Data from 0 to 50 gives 5 units of room: -5 to 55, or 0 to 55 with a fixed minimum of 0.
        const double room = contentY.span() * yRoom;
        if (!yAxisMinimum_) contentY.min -= room;
        contentY.max += room;
    }

    // Read before the flag is set below. Later content leaves the edges alone, so new data does
    // not move a view the user has scrolled.
    const bool first = !hasContent_;
    contentX_ = contentX;
    contentY_ = contentY;
    hasContent_ = true;
    if (first) {
        left_ = contentX_.min;
        bottom_ = contentY_.min;
    }
    limit();
}

void ChartViewport::setYAxisMinimum(std::optional<double> minimum) { yAxisMinimum_ = minimum; }
void ChartViewport::setFixedRoom(std::optional<double> units) { fixedRoom_ = units; }

double ChartViewport::visibleXSpan() const { return contentX_.span() / scaleX_; }
double ChartViewport::visibleYSpan() const { return contentY_.span() / scaleY_; }

ChartRange ChartViewport::visibleX() const { return {left_, left_ + visibleXSpan()}; }
ChartRange ChartViewport::visibleY() const { return {bottom_, bottom_ + visibleYSpan()}; }

void ChartViewport::setVisibleXRangeMaximum(double span) {
    maxXSpan_ = positive(span);
    limit();
}

void ChartViewport::setVisibleXRangeMinimum(double span) {
    minXSpan_ = positive(span);
    limit();
}

void ChartViewport::setVisibleYRangeMinimum(double span) {
    minYSpan_ = positive(span);
    limit();
}

void ChartViewport::zoom(double scaleX, double scaleY, double x, double y) {
    if (!hasContent_ || scaleX <= 0 || scaleY <= 0) return;
    const double oldXSpan = visibleXSpan();
    const double oldYSpan = visibleYSpan();
    // The point's relative place has to be taken before the factors change. Viewing 0 to 10 and
    // zooming by 2 around x = 2, the fraction is 0.2, the new span 5 and the new left edge 1.
    const double xFraction = (x - left_) / oldXSpan;
    const double yFraction = (y - bottom_) / oldYSpan;
    scaleX_ = contentX_.span() / limitedSpan(oldXSpan / scaleX, contentX_.span(), maxXSpan_, minXSpan_);
    scaleY_ = contentY_.span() / limitedSpan(oldYSpan / scaleY, contentY_.span(), std::nullopt, minYSpan_);
    left_ = x - xFraction * visibleXSpan();
    bottom_ = y - yFraction * visibleYSpan();
    limit();
}

// Call this once there is content: the first setContent overwrites the left edge.
void ChartViewport::moveViewToX(double x) {
    left_ = x;
    limit();
}

void ChartViewport::translate(double dx, double dy) {
    left_ += dx;
    bottom_ += dy;
    limit();
}

void ChartViewport::limit() {
    if (!hasContent_) return;
    // Spans come before edges, since how far an edge may go depends on the span. A factor falls
    // below 1 when the smallest span exceeds the content: 10 / 20 gives 0.5.
    scaleX_ = contentX_.span() / limitedSpan(visibleXSpan(), contentX_.span(), maxXSpan_, minXSpan_);
    scaleY_ = contentY_.span() / limitedSpan(visibleYSpan(), contentY_.span(), std::nullopt, minYSpan_);
    left_ = limitedStart(left_, visibleXSpan(), contentX_);
    bottom_ = limitedStart(bottom_, visibleYSpan(), contentY_);
}

}  // namespace kuldar
