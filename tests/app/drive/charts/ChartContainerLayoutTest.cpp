/*
 * Checks the pure geometry of a sensor chart: where the chart, its titles and its live view go for
 * a given size, style and reading direction. Each case pairs an input with the frames expected
 * from it, and one loop runs the layout on all of them and compares every frame. Nothing is shared
 * between cases and no widget is built, so rows can be added or reordered freely. A frame the
 * layout should leave out is written as an empty optional.
 */
#include "app/drive/charts/ChartContainerLayout.h"

#include <gtest/gtest.h>

#include <ostream>

// Rectangles and points print as their edges in failure messages.
void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << "(" << rect.left() << ", " << rect.top() << " to " << rect.right() << ", " << rect.bottom() << ")";
}
// Kept in the global namespace, where Qt's QPointF lives, because GoogleTest finds PrintTo by the
// namespace of the argument's type.
void PrintTo(const QPointF& point, std::ostream* out) { *out << "(" << point.x() << ", " << point.y() << ")"; }

namespace kuldar {
namespace {

using Style = SensorChartStyle;
using Frames = ChartContainerLayout::Frames;

// Empty optionals are expectations too: a title or live view that appears where none belongs fails
// the case.
struct LayoutCase {
    const char* name;
    ChartContainerLayout::Input input;
    QRectF content;
    QRectF embed;
    std::optional<QRectF> xTitle;
    std::optional<QRectF> live;
    std::optional<QPointF> yTitleCentre;
};

// A chart view of 400 x 300 points; live views 40 points high.
ChartContainerLayout::Input input(Style style, bool x, bool y, bool live, bool regular = false, bool rtl = false) {
    ChartContainerLayout::Input in;
    in.size = QSizeF(400, 300);
    in.style = style;
    in.xTitle = x;
    in.yTitle = y;
    // Left unset without a live view; a height of 0 would not say the same.
    if (live) in.liveHeight = 40;
    in.regular = regular;
    in.rightToLeft = rtl;
    return in;
}

// Goes through two corner points because the four-number constructor of QRectF takes a width and
// height, not the right and bottom edges used in the table.
QRectF edges(double left, double top, double right, double bottom) { return QRectF(QPointF(left, top), QPointF(right, bottom)); }

// The heights add up from the bottom. In the first case the legend is 40 high and ends 5 above
// 300, so it spans 255 to 295; the x title takes the 20 above it, and the chart ends at 235. The y
// title is centred on the chart's height, (15 + 235) / 2 = 125, and 10 outside its left edge, 27 -
// 10 = 17.
TEST(ChartContainerLayout, PlacesEachKindOfChartByItsRules) {
    const std::vector<LayoutCase> cases = {
        {"recorded line chart: both titles and a legend below the x title",
         input(Style::Line, true, true, true), edges(15, 0, 400, 300), edges(27, 15, 388, 235),
         edges(15, 235, 400, 255), edges(25, 255, 390, 295), QPointF(17, 125)},
        {"live line chart: no titles, the legend 10 below the chart",
         input(Style::Line, false, false, true), edges(0, 0, 400, 300), edges(12, 15, 388, 245), std::nullopt,
         edges(10, 255, 390, 295), std::nullopt},
        {"bar chart: x title only, no 15-point shift",
         input(Style::Bar, true, false, true), edges(0, 0, 400, 300), edges(10, 15, 390, 235),
         edges(0, 235, 400, 255), edges(10, 255, 390, 295), std::nullopt},
        {"neither x title nor live view: 10 above the bottom",
         input(Style::Line, false, true, false), edges(15, 0, 400, 300), edges(27, 15, 388, 290), std::nullopt,
         std::nullopt, QPointF(17, 152.5)},
        {"x title without live view reaches the bottom",
         input(Style::Line, true, false, false), edges(0, 0, 400, 300), edges(12, 15, 388, 280),
         edges(0, 280, 400, 300), std::nullopt, std::nullopt},
        {"location chart with its statistic in a wide window",
         input(Style::Location, true, true, true, true), edges(15, 0, 400, 300), edges(111.25, 15, 303.75, 280),
         edges(15, 280, 400, 300), edges(323.75, 35, 400.75, 265), QPointF(101.25, 147.5)},
        {"location chart in a narrow window: statistic below, 5 under the x title",
         input(Style::Location, true, true, true), edges(15, 0, 400, 300), edges(27, 15, 388, 230),
         edges(15, 230, 400, 250), edges(25, 255, 390, 295), QPointF(17, 122.5)},
        {"orientation view in a wide window: square, centred, 35 above the bottom, panel beside",
         input(Style::Orientation, false, false, true, true), edges(0, 0, 400, 300), edges(75, 15, 325, 265),
         std::nullopt, edges(345, 35, 425, 250), std::nullopt},
        {"orientation view in a narrow window: square above its statistic",
         input(Style::Orientation, false, false, true), edges(0, 0, 400, 300), edges(85, 15, 315, 245),
         std::nullopt, edges(10, 255, 390, 295), std::nullopt},
        {"right-to-left: the room and the y title on the right",
         input(Style::Line, true, true, false, false, true), edges(0, 0, 385, 300), edges(12, 15, 373, 280),
         edges(0, 280, 385, 300), std::nullopt, QPointF(383, 147.5)},
        {"right-to-left location chart: the panel on the left of the chart",
         input(Style::Location, true, true, true, true, true), edges(0, 0, 385, 300), edges(96.25, 15, 288.75, 280),
         edges(0, 280, 385, 300), edges(-0.75, 35, 76.25, 265), QPointF(298.75, 147.5)},
    };
    for (const LayoutCase& expected : cases) {
        // Adds the case's name to any failure inside the loop, where the line number alone would
        // not tell which row failed.
        SCOPED_TRACE(expected.name);
        const Frames frames = ChartContainerLayout::layout(expected.input);
        EXPECT_EQ(frames.content, expected.content);
        EXPECT_EQ(frames.embed, expected.embed);
        EXPECT_EQ(frames.xTitle, expected.xTitle);
        EXPECT_EQ(frames.live, expected.live);
        EXPECT_EQ(frames.yTitleCentre, expected.yTitleCentre);
    }
}

}  // namespace
}  // namespace kuldar
