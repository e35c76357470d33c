/*
 * Puts a viewport through zooms, moves, limits and content changes and compares the ranges left in
 * view. Each row of the table starts from the same viewport made by run(), applies its steps in
 * order and names the x and y ranges expected. The rows share no state, so one can be added or
 * moved freely. A separate test covers a viewport whose content is taken away and given back.
 */
#include "app/drive/charts/ChartViewport.h"

#include <gtest/gtest.h>

#include <functional>

namespace kuldar {
namespace {

// A run of 60 s whose values lie between -10 and 30: the y content has 4 of room each way.
ChartViewport run() {
    ChartViewport viewport;
    // The values span 40 and a tenth of that is added at each end, hence -14 to 34 in the cases
    // below; x gets no such room.
    viewport.setContent(ChartRange{0, 60000}, ChartRange{-10, 30});
    return viewport;
}

// `steps` acts on a viewport fresh from run(); `x` and `y` are the visible ranges it must end
// with.
struct ViewportCase {
    const char* name;
    std::function<void(ChartViewport&)> steps;
    ChartRange x;
    ChartRange y;
};

TEST(ChartViewport, KeepsTheVisibleRangesWithinContentAndLimits) {
    // zoom takes the x factor, the y factor and the point that stays in place. Zooming x by 2
    // around 30000 halves the 60000 span and leaves 15000 on each side. For the single point, y 5
    // is first widened to 4 to 6, and a tenth of that span of 2 then gives 3.8 to 6.2.
    const std::vector<ViewportCase> cases = {
        {"everything is in view at first", [](ChartViewport&) {}, {0, 60000}, {-14, 34}},
        {"zooming around the left edge opens the run at its start",
         [](ChartViewport& v) { v.zoom(6, 1, 0, 10); }, {0, 10000}, {-14, 34}},
        {"zooming keeps the point under the zoom where it was",
         [](ChartViewport& v) { v.zoom(2, 1, 30000, 10); }, {15000, 45000}, {-14, 34}},
        {"a largest x span shrinks the view at once",
         [](ChartViewport& v) { v.setVisibleXRangeMaximum(18000); }, {0, 18000}, {-14, 34}},
        {"a smallest x span stops zooming in",
         [](ChartViewport& v) {
             v.setVisibleXRangeMinimum(500);
             // The factor alone would leave 60000 / 1000 = 60 in view, so the minimum of 500
             // decides.
             v.zoom(1000, 1, 0, 0);
         },
         {0, 500}, {-14, 34}},
        {"zooming out never shows more than the content",
         [](ChartViewport& v) { v.zoom(0.1, 0.1, 0, 0); }, {0, 60000}, {-14, 34}},
        {"a smallest y span stops zooming in on values",
         [](ChartViewport& v) {
             v.setVisibleYRangeMinimum(15);
             // 48 / 100 would leave 0.48, so the span stops at 15. The zoom point 10 lies halfway
             // up -14 to 34 and stays halfway: 10 - 7.5 = 2.5 and 10 + 7.5 = 17.5.
             v.zoom(1, 100, 0, 10);
         },
         {0, 60000}, {2.5, 17.5}},
        {"moving to an x puts it at the left edge",
         [](ChartViewport& v) {
             // The limit comes first: with the whole run in view there would be no room to move.
             v.setVisibleXRangeMaximum(10000);
             v.moveViewToX(20000);
         },
         {20000, 30000}, {-14, 34}},
        {"moving past the end shows the end",
         [](ChartViewport& v) {
             v.setVisibleXRangeMaximum(3000);
             // A span of 3000 can start no later than 60000 - 3000 = 57000.
             v.moveViewToX(60000);
         },
         {57000, 60000}, {-14, 34}},
        {"dragging stops at the content's edges",
         [](ChartViewport& v) {
             // This leaves x at 0 to 30000 and y at -14 to 10. The drag then finds no room to the
             // left, and upwards it stops with the span of 24 against the top, at 10 to 34.
             v.zoom(2, 2, 0, -14);
             v.translate(-5000, 100);
         },
         {0, 30000}, {10, 34}},
        {"a smallest x span beyond the content starts the view at the content",
         [](ChartViewport& v) {
             v.setContent(ChartRange{40000, 41000}, ChartRange{-10, 30});
             // The content is only 1000 wide, so the view runs 2000 past its end rather than
             // breaking the minimum.
             v.setVisibleXRangeMinimum(3000);
         },
         {40000, 43000}, {-14, 34}},
        {"limits of 0 or less are no limits",
         [](ChartViewport& v) {
             v.setVisibleXRangeMaximum(0);
             v.setVisibleYRangeMinimum(-2);
             // 48 / 8 = 6, so y shows -14 to -8, held back by no limit.
             v.zoom(1, 8, 0, -14);
         },
         {0, 60000}, {-14, -8}},
        {"a zoom survives the content growing",
         [](ChartViewport& v) {
             v.zoom(2, 1, 0, 0);
             // The zoom factor is kept, not the span: at factor 2 the view grows from 30000 to
             // 60000.
             v.setContent(ChartRange{0, 120000}, ChartRange{-10, 30});
         },
         {0, 60000}, {-14, 34}},
        {"a single point is widened by one each way",
         [](ChartViewport& v) { v.setContent(ChartRange{100, 100}, ChartRange{5, 5}); }, {99, 101}, {3.8, 6.2}},
        {"a fixed y minimum takes no room below",
         [](ChartViewport& v) {
             // The minimum replaces the lowest value before room is worked out: 0 to 20 gives 2
             // above, so 22. Counting from -3 would give 22.3.
             v.setYAxisMinimum(0);
             v.setContent(ChartRange{-0.5, 9.5}, ChartRange{-3, 20});
         },
         {-0.5, 9.5}, {0, 22}},
    };
    for (const ViewportCase& expected : cases) {
        SCOPED_TRACE(expected.name);
        ChartViewport viewport = run();
        expected.steps(viewport);
        EXPECT_DOUBLE_EQ(viewport.visibleX().min, expected.x.min);
        EXPECT_DOUBLE_EQ(viewport.visibleX().max, expected.x.max);
        // Room and zoom factors are fractions that may round, so y is compared with a tolerance.
        EXPECT_NEAR(viewport.visibleY().min, expected.y.min, 1e-9);
        EXPECT_NEAR(viewport.visibleY().max, expected.y.max, 1e-9);
    }
}

TEST(ChartViewport, HasNothingInViewWithoutData) {
    ChartViewport viewport = run();
    // A missing x range is enough to leave the viewport without content, even though y has one.
    viewport.setContent(std::nullopt, ChartRange{0, 1});
    EXPECT_FALSE(viewport.hasContent());
    // Zooming with no content must do no harm: the viewport takes new content afterwards.
    viewport.zoom(2, 2, 0, 0);
    viewport.setContent(ChartRange{0, 1000}, ChartRange{0, 1});
    EXPECT_TRUE(viewport.hasContent());
}

}  // namespace
}  // namespace kuldar
