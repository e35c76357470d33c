/*
 * Feeds positions to a location path and checks the segments it is cut into, the area shown around
 * it and how a live path loses its oldest points. A recorded path takes its positions at once; a
 * live one starts from stored positions and then grows by addLivePosition, which is also told how
 * many positions there are so far. Segments keep their entries in ascending x, so a leftward
 * stretch is stored backwards and its oldest point is at the back. The path begins at the origin,
 * which counts towards the area but is not itself an entry.
 */
#include "app/drive/charts/LocationPath.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

using Points = std::vector<QPointF>;

std::vector<SensorChartEntry> entries(const Points& points) {
    std::vector<SensorChartEntry> result;
    for (const QPointF& point : points) result.push_back({point.x(), point.y()});
    return result;
}

// The aspect ratio comes after the positions here, and before them in livePath, so the area must
// come out right in either order. The default of 0 stands for a view without a size yet, enough
// for tests that look only at segments.
LocationPath recordedPath(const Points& positions, double aspectRatio = 0) {
    LocationPath path;
    path.setUp(false);
    path.setPositions(positions);
    path.setAspectRatio(aspectRatio);
    return path;
}

// setUp(true) has to come before startFollowing, which takes the stored positions; later ones go
// through addLivePosition.
LocationPath livePath(const Points& positions, double aspectRatio) {
    LocationPath path;
    path.setUp(true);
    path.setAspectRatio(aspectRatio);
    path.startFollowing(positions);
    return path;
}

// Spacing corners as (left, bottom, right, top).
std::vector<double> area(const LocationPath& path) {
    return {path.spacingMinPoint().x(), path.spacingMinPoint().y(), path.spacingMaxPoint().x(),
            path.spacingMaxPoint().y()};
}

TEST(LocationPathTest, CutsThePathWhereItTurnsInX) {
    // The step from (10, 0) to (10, 10) keeps its x and so is no turn; the step to x 5 is. The
    // second segment takes (10, 10) over from the first so that the drawn line has no gap.
    const LocationPath path = recordedPath({{0, 0}, {10, 0}, {10, 10}, {5, 10}});
    ASSERT_EQ(path.segments().size(), 2u) << "the start adds nothing";
    EXPECT_EQ(path.segments()[0].entries, entries({{10, 0}, {10, 10}}));
    EXPECT_EQ(path.segments()[1].entries, entries({{5, 10}, {10, 10}})) << "begins with the point before the turn";
    EXPECT_FALSE(path.drawDirection());

    const SensorLineChartData data = path.chartData();
    // The spacing data set comes first, then one data set for each of the two segments.
    ASSERT_EQ(data.dataSets.size(), 3u);
    EXPECT_FALSE(data.dataSets[0].visible) << "the spacing data set";
    EXPECT_EQ(data.dataSets[0].entries.size(), 2u);
    EXPECT_TRUE(data.dataSets[1].visible);
    EXPECT_EQ(data.dataSets[1].style.lineWidth, 2);
    EXPECT_FALSE(data.dataSets[1].style.drawCircles);
}

TEST(LocationPathTest, KeepsTheOrderOfThePathAmongEqualX) {
    // Leftward, then straight up, then leftward again: one segment drawn in the path's order.
    const LocationPath path = recordedPath({{-5, 0}, {-5, 5}, {-8, 5}});
    ASSERT_EQ(path.segments().size(), 1u) << "an empty first segment is dropped at the turn, without the start";
    // Ascending x turns this leftward path round completely. The two points at x -5 must be turned
    // round as well, or the line would be drawn with a crossing step.
    EXPECT_EQ(path.segments()[0].entries, entries({{-8, 5}, {-5, 5}, {-5, 0}}));
}

TEST(LocationPathTest, ARepeatedPositionAddsNothing) {
    LocationPath path = livePath({{3, 4}, {6, 8}}, 1);
    const auto before = area(path);
    // A copy, so that the comparison below is with the entries as they were before the repeated
    // position.
    const auto segments = path.segments();
    path.addLivePosition({6, 8}, 3);
    EXPECT_EQ(area(path), before);
    EXPECT_EQ(path.segments()[0].entries, segments[0].entries);
    EXPECT_EQ(path.maxDrawnPoint(), QPointF(6, 8));
}

TEST(LocationPathTest, ShowsAnAreaAsProportionedAsTheDrawingArea) {
    // `expected` holds the corners in the order area() gives them: left, bottom, right, top.
    struct Case {
        const char* name;
        bool live;
        double aspectRatio;
        Points positions;
        std::vector<double> expected;
    };
    // The drawn bounds, origin included, are widened about their centre to the aspect ratio. For
    // the first recorded case they are 0 to 100 by 0 to 50; a square needs 100 each way, so y
    // becomes 25 - 50 = -25 to 75. Live paths near the origin get a smallest area instead: y
    // bounds of -10 to 8 centre on -1, and 100 each way gives -101 to 99. A live path 500 long
    // outgrows that and matches the recorded one.
    const std::vector<Case> cases = {
        {"live near the origin, square", true, 1, {{5, 5}, {-5, 8}, {2, -10}}, {-100, -101, 100, 99}},
        {"live near the origin, twice as wide", true, 2, {{5, 5}, {-5, 8}, {2, -10}}, {-400, -201, 400, 199}},
        {"recorded, square", false, 1, {{50, 10}, {100, 50}, {20, 30}}, {0, -25, 100, 75}},
        {"recorded, long in x", false, 1, {{250, 20}, {500, 0}}, {0, -240, 500, 260}},
        {"live, long in x", true, 1, {{250, 20}, {500, 0}}, {0, -240, 500, 260}},
        {"recorded, away from the origin", false, 1, {{300, 300}, {400, 350}}, {0, -25, 400, 375}},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.name);
        const LocationPath path = expected.live ? livePath(expected.positions, expected.aspectRatio)
                                                : recordedPath(expected.positions, expected.aspectRatio);
        const auto shown = area(path);
        ASSERT_EQ(shown.size(), expected.expected.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], expected.expected[i], 1e-9) << "corner " << i;
        const double width = shown[2] - shown[0];
        const double height = shown[3] - shown[1];
        EXPECT_NEAR(width / height, expected.aspectRatio, 1e-9);
        // The origin has to stay in view, even for a path that lies wholly away from it.
        EXPECT_LE(shown[0], 0);
        EXPECT_LE(shown[1], 0);
    }
}

TEST(LocationPathTest, ShowsTheSmallestLiveAreaBeforeThePathMoves) {
    LocationPath path = livePath({{0, 0}, {0, 0}}, 2);
    EXPECT_EQ(area(path), (std::vector<double>{-400, -200, 400, 200}));
    // The area is worked out anew from the path, so the wider one of ratio 2 does not linger.
    path.setAspectRatio(1);
    EXPECT_EQ(area(path), (std::vector<double>{-100, -100, 100, 100}));
}

TEST(LocationPathTest, ANewDrawingAreaReappliesTheScale) {
    LocationPath path = livePath({{5, 5}}, 1);
    EXPECT_EQ(path.calculatedMaxPoint(), QPointF(100, 100));
    // The result says whether the ratio was taken over: an equal one and 0 both answer false.
    EXPECT_FALSE(path.setAspectRatio(1)) << "unchanged";
    EXPECT_TRUE(path.setAspectRatio(0.5));
    const auto shown = area(path);
    EXPECT_NEAR((shown[2] - shown[0]) / (shown[3] - shown[1]), 0.5, 1e-9);
    EXPECT_FALSE(path.setAspectRatio(0)) << "a view not yet laid out";
}

// Right 10 cm, left 10 cm, right 10 cm, one centimetre a step: three segments.
Points zigzag() {
    Points points;
    for (int i = 1; i <= 10; ++i) points.push_back({double(i), 0});
    for (int i = 9; i >= 0; --i) points.push_back({double(i), 1});
    for (int i = 1; i <= 10; ++i) points.push_back({double(i), 2});
    return points;
}

TEST(LocationPathTest, LiveTrimsTheOldestSegmentFromItsOldEnd) {
    // Fills up with positions at the origin, which add no points, so that the stored positions
    // number exactly the limit while the segments come from the zigzag alone.
    Points stored(LocationPath::livePositionLimit - zigzag().size(), QPointF(0, 0));
    const Points path = zigzag();
    stored.insert(stored.end(), path.begin(), path.end());
    LocationPath live = livePath(stored, 1);
    ASSERT_EQ(live.segments().size(), 3u);
    EXPECT_EQ(live.oldestVisibleDatasetXPosition(), 1);
    const size_t firstLength = live.segments()[0].entries.size();

    // Each new position beyond the limit takes one point from the first segment's start...
    qint64 count = qint64(stored.size());
    // The count equals the limit here, and trimming starts only above it.
    live.addLivePosition({11, 2}, count);
    EXPECT_EQ(live.segments()[0].entries.size(), firstLength) << "within the limit nothing goes";
    live.addLivePosition({12, 2}, ++count);
    EXPECT_EQ(live.segments()[0].entries.front().x, 2);
    // The first segment had 10 points and lost one above; these eight calls take eight more and
    // leave one. The new positions run on to the right, so they lengthen the last segment and open
    // no new one.
    for (size_t i = 2; i < firstLength; ++i) live.addLivePosition({11.0 + double(i), 2}, ++count);
    ASSERT_EQ(live.segments()[0].entries.size(), 1u);
    // ... and its last point gives where the next segment begins; emptied, it goes.
    live.addLivePosition({30, 2}, ++count);
    EXPECT_EQ(live.oldestVisibleDatasetXPosition(), 10);
    ASSERT_EQ(live.segments().size(), 2u);
    // The leftward segment holds x 0 to 10, its 10 being the point before the turn. That is its
    // oldest point, so it goes first and 9 is left at the back.
    live.addLivePosition({31, 2}, ++count);
    EXPECT_EQ(live.segments()[0].entries.back().x, 9) << "the leftward segment loses its right end, where it began";
}

TEST(LocationPathTest, LiveStartsFromTheNewest1800Positions) {
    Points stored;
    for (int i = 1; i <= 2000; ++i) stored.push_back({double(i), 0});
    const LocationPath live = livePath(stored, 1);
    ASSERT_EQ(live.segments().size(), 1u);
    EXPECT_EQ(live.segments()[0].entries.size(), 1800u);
    // Of x 1 to 2000 the oldest 200 are left out, so the path starts at 201.
    EXPECT_EQ(live.segments()[0].entries.front().x, 201);
    EXPECT_EQ(live.oldestVisibleDatasetXPosition(), 201);
}

TEST(LocationPathTest, GoesOnAfterTrimmingEveryPointAway) {
    Points stored;
    for (int i = 1; i <= 3; ++i) stored.push_back({double(i), 0});
    LocationPath live = livePath(stored, 1);
    // Standing still past the limit: each position adds nothing but takes one point.
    for (int i = 0; i < 3; ++i) live.addLivePosition({3, 0}, LocationPath::livePositionLimit + 1);
    // The count passed in decides about trimming, not the number of points held: three calls above
    // the limit empty a path of three points, and the emptied segment goes too.
    EXPECT_TRUE(live.segments().empty());
    // With no segment left to join, the new one holds just this point, without the one before it,
    // and the point is not trimmed at once although the count is above the limit.
    live.addLivePosition({4, 1}, LocationPath::livePositionLimit + 1);
    ASSERT_EQ(live.segments().size(), 1u);
    EXPECT_EQ(live.segments()[0].entries, entries({{4, 1}}));
    EXPECT_FALSE(live.chartData().dataSets[0].visible) << "the spacing data set stays apart";
}

TEST(LocationPathTest, ClearedLiveStaysEmptyUntilItFollowsAgain) {
    LocationPath live = livePath({{10, 10}, {20, 5}}, 1);
    live.clear();
    EXPECT_FALSE(live.hasData());
    EXPECT_EQ(live.maxDrawnPoint(), QPointF());
    // Clearing also stops the following, so a position that arrives late must not bring the path
    // back.
    live.addLivePosition({30, 30}, 3);
    EXPECT_FALSE(live.hasData());

    live.startFollowing({{-4, 2}});
    ASSERT_EQ(live.segments().size(), 1u);
    EXPECT_EQ(live.segments()[0].entries, entries({{-4, 2}})) << "a fresh path from the origin";
    // The lower y is 0, not 2, because the bounds start again from the origin; nothing of the
    // earlier path remains in them.
    EXPECT_EQ(live.minDrawnPoint(), QPointF(-4, 0));
}

}  // namespace
}  // namespace kuldar::test
