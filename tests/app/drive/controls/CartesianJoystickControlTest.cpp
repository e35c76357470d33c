/*
 * Drives a two-axis joystick control with synthetic mouse events and checks the normalized
 * positions it reports, with up and right positive. Each press or move reports at once, and a puck
 * held off centre repeats every 150 ms on the manual queue until release, cancel, stop or a return
 * to the centre. The last test calls the geometry functions directly, for tracks that have no
 * travel.
 */
#include "app/drive/controls/CartesianJoystickControl.h"

#include "app/drive/controls/ArrowView.h"
#include "app/drive/controls/CartesianJoystickGeometry.h"
#include "tests/app/drive/controls/ControlsFixture.h"

#include <QList>

#include <cmath>
#include <memory>
#include <numbers>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

// A vertical throttle track: a pad of 80 x 240 with 20 points kept free at each end, so the
// half-travel is 100 up and down (and 40 across when unlocked).
class CartesianJoystickControlTest : public kuldar::test::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        throttle = std::make_unique<CartesianJoystickControl>();
        throttle->resize(80, 240);
        throttle->show();
        throttle->setVerticalPadding(20);
        // The position is read inside the signal, so each entry is what a listener would see at
        // that moment.
        QObject::connect(throttle.get(), &CartesianJoystickControl::valueChanged,
                         [this] { reports.append(throttle->normalizedPosition()); });
    }
    void TearDown() override {
        // Destroyed before the base TearDown takes the manual queue away, so no repeat can outlive
        // its queue.
        throttle.reset();
        ControlsFixture::TearDown();
    }

    std::unique_ptr<CartesianJoystickControl> throttle;
    QList<QPointF> reports;
};

}  // namespace

TEST_F(CartesianJoystickControlTest, ALockedThrottleFollowsOnlyItsFreeAxisUpToTheTrackEnd) {
    throttle->setLockHorizontal(true);
    EXPECT_EQ(throttle->computeCenter(), QPointF(40, 120));
    // The touch is 30 right of and 50 above the centre. The locked axis drops the 30, and 50 of
    // 100 gives 0.5.
    press(*throttle, {70, 120 - 50});
    EXPECT_EQ(reports, QList<QPointF>{QPointF(0, 0.5)});
    EXPECT_EQ(throttle->puckCenter(), QPointF(40, 70));
    move(*throttle, {0, -500});
    EXPECT_EQ(reports.back(), QPointF(0, 1));
    // At the end of the track the puck centre stops 20 points from the edge, which is the padding.
    EXPECT_EQ(throttle->puckCenter(), QPointF(40, 20));
    // 280 below the centre is cut to the half-travel of 100, hence -1.
    move(*throttle, {40, 400});
    EXPECT_EQ(reports.back(), QPointF(0, -1));
}

TEST_F(CartesianJoystickControlTest, AnUnlockedThrottleReportsBothAxes) {
    // 20 of 40 to the right is 0.5, and 50 of 100 downward is -0.5.
    press(*throttle, {60, 170});
    EXPECT_EQ(reports, QList<QPointF>{QPointF(0.5, -0.5)});
}

TEST_F(CartesianJoystickControlTest, ATouchOnTheCentreReportsZeroOnceAndSchedulesNothing) {
    press(*throttle, {40, 120});
    // The press still reports, but a zero position starts no repeats.
    EXPECT_EQ(reports, QList<QPointF>{QPointF(0, 0)});
    EXPECT_FALSE(throttle->isTimerRunning());
    advance(1s);
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(CartesianJoystickControlTest, AHeldPuckRepeatsAndTheReleaseReportsZeroOnce) {
    press(*throttle, {40, 70});
    advance(450ms);
    // One report from the press and three repeats, at 150, 300 and 450 ms.
    EXPECT_EQ(reports, QList<QPointF>(4, QPointF(0, 0.5)));
    release(*throttle, {40, 70});
    EXPECT_EQ(reports.size(), 5);
    EXPECT_EQ(reports.back(), QPointF(0, 0));
    EXPECT_EQ(throttle->puckCenter(), QPointF(40, 120));
    EXPECT_FALSE(throttle->isTimerRunning());
    advance(1s);
    EXPECT_EQ(reports.size(), 5);
}

TEST_F(CartesianJoystickControlTest, AMoveBackToTheExactCentreStopsTheRepeats) {
    press(*throttle, {40, 70});
    // The button is still held here; the zero position alone ends the repeats, after being
    // reported once.
    move(*throttle, {40, 120});
    EXPECT_FALSE(throttle->sendJoystickEvents());
    EXPECT_FALSE(throttle->isTimerRunning());
    EXPECT_EQ(reports, (QList<QPointF>{QPointF(0, 0.5), QPointF(0, 0)}));
}

TEST_F(CartesianJoystickControlTest, WithBothLocksThePuckNeverMoves) {
    throttle->setLockHorizontal(true);
    throttle->setLockVertical(true);
    press(*throttle, {0, 0});
    move(*throttle, {80, 240});
    EXPECT_EQ(throttle->puckCenter(), throttle->computeCenter());
    // Locked axes silence the movement, not the events: the press and the move each report zero.
    EXPECT_EQ(reports, (QList<QPointF>{QPointF(0, 0), QPointF(0, 0)}));
}

TEST_F(CartesianJoystickControlTest, ACancelledGestureCountsAsARelease) {
    press(*throttle, {40, 70});
    throttle->cancelTracking();
    EXPECT_EQ(reports.back(), QPointF(0, 0));
    EXPECT_FALSE(throttle->isTimerRunning());
    // With no gesture left to end, a second cancel adds no report, so the count stays at the press
    // and one zero.
    throttle->cancelTracking();
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(CartesianJoystickControlTest, StopEndsTheRepeatsAndLeavesThePuck) {
    press(*throttle, {40, 70});
    // Unlike a release, stop neither centres the puck nor reports zero.
    throttle->stop();
    EXPECT_FALSE(throttle->isTimerRunning());
    EXPECT_EQ(throttle->puckCenter(), QPointF(40, 70));
    advance(1s);
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(CartesianJoystickControlTest, TheArrowsPointTheirWayAndShowOnlyOnFreeAxes) {
    // Angles run clockwise from an arrow that points up, so right is a quarter turn and left three
    // quarters.
    EXPECT_DOUBLE_EQ(throttle->leftArrow()->rotation(), 3 * std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(throttle->downArrow()->rotation(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(throttle->rightArrow()->rotation(), std::numbers::pi / 2);
    throttle->setLockHorizontal(true);
    throttle->show();
    // Locking the horizontal axis hides its arrow while the vertical one stays.
    EXPECT_FALSE(throttle->leftArrow()->isVisible());
    EXPECT_TRUE(throttle->downArrow()->isVisible());
}

TEST(CartesianJoystickGeometryTest, TracksWithoutTravelReadZeroNeverNaN) {
    // Half-travels of 0 and -5 both count as no travel, so nothing is divided by them.
    const CartesianJoystickGeometry::Track none{0, -5, false, false};
    const QPointF moved = CartesianJoystickGeometry::displacement({90, 90}, {10, 10}, none);
    EXPECT_EQ(moved, QPointF(0, 0));
    const QPointF position = CartesianJoystickGeometry::normalizedPosition({3, 4}, none);
    EXPECT_EQ(position, QPointF(0, 0));
    // Negative zero compares equal to zero, so the check above would let it pass; the sign needs
    // its own test.
    EXPECT_FALSE(std::signbit(position.x()) || std::signbit(position.y()));
}
