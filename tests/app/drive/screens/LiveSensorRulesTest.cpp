/*
 * Checks the arithmetic behind the drawer and the pager as plain functions, with no widgets or
 * clock. The drawer rules turn a state into a resting place, a pull in progress into a placement,
 * and a finished pull into the next state; the direction lock decides whether a pull or swipe may
 * start at all. The pager functions turn a scroll offset into a page, its look and the buttons'
 * visibility.
 */
#include "app/drive/screens/LivePagerGeometry.h"
#include "app/drive/screens/LiveSensorDrawerRules.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

namespace Rules = LiveSensorDrawerRules;
constexpr double h = 400;  // the drawer's height
// Plain numbers instead of the enum, so that tests can also pass a state that does not exist, such
// as 7.
constexpr long long hidden = 0, minimized = 1, visible = 2;

// Offsets count downwards from the open position. Hidden depends on the container, 700 * 0.6 + 40
// = 460, and minimized on the drawer, 400 - 44 = 356. An unknown state rests open.
TEST(LiveSensorDrawerRulesTest, RestingPlaces) {
    EXPECT_DOUBLE_EQ(Rules::placementFor(hidden, 700, h).offset, 700 * 0.6 + 40);
    EXPECT_DOUBLE_EQ(Rules::placementFor(minimized, 700, h).offset, h - 44);
    EXPECT_DOUBLE_EQ(Rules::placementFor(visible, 700, h).offset, 0);
    EXPECT_DOUBLE_EQ(Rules::placementFor(visible, 700, h).dimming, 1);
    EXPECT_DOUBLE_EQ(Rules::placementFor(minimized, 700, h).dimming, 0);
    EXPECT_DOUBLE_EQ(Rules::placementFor(7, 700, h).offset, 0);
}

// A positive pull or velocity points down.
struct PullEnd {
    long long state;
    double pulled;
    double velocity;
    LiveSensorState expected;
};

// The 40 % mark is 160 for a height of 400, so 156 and 164 fall on either side. A fast release
// ignores the distance: pulled up by 30 but moving down at 600, an open drawer still minimizes.
TEST(LiveSensorDrawerRulesTest, WherePullsEnd) {
    const PullEnd cases[] = {
        {visible, 0.39 * h, 100, LiveSensorState::Visible},     // slow, under 40 %: springs back
        {visible, 0.41 * h, 100, LiveSensorState::Minimized},   // slow, past 40 %
        {visible, 10, 600, LiveSensorState::Minimized},         // downward flick from any distance
        {visible, -30, 600, LiveSensorState::Minimized},
        {visible, -30, -900, LiveSensorState::Visible},         // flicked up stays open
        {visible, 0, 0, LiveSensorState::Visible},
        {minimized, 10, 600, LiveSensorState::Visible},         // flicked down opens
        {minimized, -10, -600, LiveSensorState::Visible},       // flicked up opens
        {minimized, 10, 100, LiveSensorState::Minimized},
        {minimized, -0.39 * h, -100, LiveSensorState::Minimized},
        {minimized, -0.41 * h, -100, LiveSensorState::Visible}, // slow, pulled up past 40 %
        {hidden, -100, -900, LiveSensorState::Minimized},
    };
    for (const PullEnd& c : cases)
        EXPECT_EQ(Rules::pullTarget(c.state, c.pulled, c.velocity, h), c.expected)
            << "state " << c.state << " pulled " << c.pulled << " velocity " << c.velocity;
}

// An empty result means the drawer does not follow the finger. The travel between open and
// minimized is 356, so 178 is halfway and dims by 0.5. From minimized, a pull of 43 - 400 = -357
// would pass the open position by one and is refused.
TEST(LiveSensorDrawerRulesTest, PullsFollowWithinLimits) {
    EXPECT_FALSE(Rules::pullPlacement(visible, -41, h));  // a visible drawer pulled up past 40 stops
    ASSERT_TRUE(Rules::pullPlacement(visible, -40, h));
    EXPECT_DOUBLE_EQ(Rules::pullPlacement(visible, 178, h)->offset, 178);
    EXPECT_DOUBLE_EQ(Rules::pullPlacement(visible, 178, h)->dimming, 0.5);
    EXPECT_FALSE(Rules::pullPlacement(visible, h - 44 - 19, h));
    EXPECT_FALSE(Rules::pullPlacement(minimized, 21, h));
    EXPECT_FALSE(Rules::pullPlacement(minimized, 43 - h, h));
    EXPECT_DOUBLE_EQ(Rules::pullPlacement(minimized, -178, h)->offset, 178);
    EXPECT_DOUBLE_EQ(Rules::pullPlacement(hidden, 50, h)->offset, 0);
}

// The arguments are the direction, then the horizontal and vertical velocity. Only their sizes are
// compared, not their signs, and an unknown direction is not cancelled.
TEST(LiveSensorDrawerRulesTest, DirectionLock) {
    EXPECT_TRUE(Rules::directionLockCancels(1, 300, 100));   // a pull that starts sideways
    EXPECT_FALSE(Rules::directionLockCancels(1, 100, -300));
    EXPECT_TRUE(Rules::directionLockCancels(0, 10, -300));   // a swipe that starts upwards
    EXPECT_FALSE(Rules::directionLockCancels(0, -300, 10));
    EXPECT_FALSE(Rules::directionLockCancels(1, 200, 200));  // equal speeds keep it
    EXPECT_FALSE(Rules::directionLockCancels(5, 300, 0));
}

TEST(LivePagerGeometryTest, SpacingPagesAndLooks) {
    EXPECT_DOUBLE_EQ(LivePagerGeometry::spacing(true), 100);
    EXPECT_DOUBLE_EQ(LivePagerGeometry::spacing(false), 20);
    EXPECT_EQ(LivePagerGeometry::currentPage(150, 300, 6), 1);  // halves round up
    EXPECT_EQ(LivePagerGeometry::currentPage(149, 300, 6), 0);
    // 5000 / 300 is past the last page and -400 before the first, so both are clamped. A width of
    // 0 gives page 0 instead of a division by zero.
    EXPECT_EQ(LivePagerGeometry::currentPage(5000, 300, 6), 5);
    EXPECT_EQ(LivePagerGeometry::currentPage(-400, 300, 6), 0);
    EXPECT_EQ(LivePagerGeometry::currentPage(100, 0, 6), 0);
    // Alpha is 2 - 2d, not below 0, and scale is 1 - 0.2d, not below 0.8, with d the distance in
    // pages. At 0.75 that gives 0.5 and 0.85. Alpha starts at 2, so fading shows only beyond half
    // a page.
    const struct {
        double d, alpha, scale;
    } looks[] = {{0, 2, 1}, {0.5, 1, 0.9}, {0.75, 0.5, 0.85}, {1, 0, 0.8}, {3, 0, 0.8}};
    for (const auto& look : looks) {
        EXPECT_NEAR(LivePagerGeometry::pageLook(look.d).alpha, look.alpha, 1e-9) << look.d;
        EXPECT_NEAR(LivePagerGeometry::pageLook(look.d).scale, look.scale, 1e-9) << look.d;
    }
    EXPECT_TRUE(LivePagerGeometry::previousHidden(0));
    EXPECT_FALSE(LivePagerGeometry::previousHidden(300));
    // The last of six pages starts at 5 * 300 = 1500; at 1200 one more page remains.
    EXPECT_TRUE(LivePagerGeometry::nextHidden(1500, 300, 6));
    EXPECT_FALSE(LivePagerGeometry::nextHidden(1200, 300, 6));
}

}  // namespace
}  // namespace kuldar
