// The aim ring's angles and headings.
#include "app/drive/AimGeometry.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace kuldar;

namespace {

constexpr double pi = std::numbers::pi;
const QPointF centre(100, 100);

// Screen y grows downwards, so (100, 50) lies above the centre and gives a quarter turn. Below the
// centre the angle is 3 pi / 2 and not -pi / 2.
TEST(AimGeometry, AnglesRunCounterClockwiseOnScreenFromTheRight) {
    EXPECT_NEAR(AimGeometry::computeAngle({150, 100}, centre), 0, 1e-6);
    EXPECT_NEAR(AimGeometry::computeAngle({100, 50}, centre), pi / 2, 1e-6) << "up on screen";
    EXPECT_NEAR(AimGeometry::computeAngle({50, 100}, centre), pi, 1e-6);
    EXPECT_NEAR(AimGeometry::computeAngle({100, 150}, centre), 3 * pi / 2, 1e-6) << "down on screen";
}

TEST(AimGeometry, QuarterTurnsOfTheFingerTurnTheRobotTheSameWay) {
    const double counterClockwise = AimGeometry::computeAngle({100, 50}, centre) - AimGeometry::computeAngle({150, 100}, centre);
    // From right to down the angles differ by 3 pi / 2 counter-clockwise; taking off a full turn
    // leaves -pi / 2, the clockwise quarter.
    const double clockwise = AimGeometry::computeAngle({100, 150}, centre) - AimGeometry::computeAngle({150, 100}, centre) - 2 * pi;
    EXPECT_EQ(AimGeometry::dragHeading(counterClockwise), 270);
    EXPECT_EQ(AimGeometry::dragHeading(clockwise), 90);
    EXPECT_EQ(AimGeometry::dragHeading(0), 0);
    // This is about 359.43 degrees clockwise, which becomes 359 and not 360 or 0.
    EXPECT_EQ(AimGeometry::dragHeading(-2 * pi + 0.01), 359) << "a turn less a little";
    EXPECT_EQ(AimGeometry::aimButtonHeading(-pi / 2), 450) << "the aim button sends it unwrapped";
    EXPECT_EQ(AimGeometry::aimButtonHeading(pi / 2), 270);
}

TEST(AimGeometry, PointsAreProjectedOntoTheRingExceptAtTheCentre) {
    // The offset (30, 40) is 50 long, so it is doubled to (60, 80) to reach radius 100.
    const auto onRing = AimGeometry::projectOntoRing({130, 140}, centre, 100);
    ASSERT_TRUE(onRing);
    EXPECT_NEAR(onRing->x(), 160, 1e-9);
    EXPECT_NEAR(onRing->y(), 180, 1e-9);
    // The centre has no direction to project along, so the result is empty; a millionth away is
    // already enough.
    EXPECT_FALSE(AimGeometry::projectOntoRing(centre, centre, 100));
    EXPECT_TRUE(AimGeometry::projectOntoRing(centre + QPointF(1e-6, 0), centre, 100));
}

}  // namespace
