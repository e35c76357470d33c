#include "app/drive/controls/JoystickGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

struct ConversionCase {
    const char* name;
    QPointF position;  // from the travel rectangle's top-left corner
    QPointF halfExtents;
    double scale;
    double deflection;
    double magnitude;
    double angle;
    QPointF normalized;
};

// A circle of radius 100 and an ellipse twice as wide as high.
const ConversionCase conversions[] = {
    {"centre", {100, 100}, {100, 100}, 1, 0, 0, 0, {0, 0}},
    {"full right at half scale", {200, 100}, {100, 100}, 0.5, 1, 127.5, 90, {1, 0}},
    {"full down", {100, 200}, {100, 100}, 1, 1, 255, 180, {0, -1}},
    {"full left", {0, 100}, {100, 100}, 1, 1, 255, 270, {-1, 0}},
    {"half up", {100, 50}, {100, 100}, 1, 0.5, 127.5, 0, {0, 0.5}},
    {"up right diagonal", {150, 50}, {100, 100}, 1, std::hypot(0.5, 0.5), std::hypot(0.5, 0.5) * 255, 45, {0.5, 0.5}},
    // Beyond the rim the deflection stops at 1; the position is not clamped.
    {"past the rim", {300, 100}, {100, 100}, 1, 1, 255, 90, {2, 0}},
    // In a wide rectangle the half-width and the half-height are both full deflection.
    {"ellipse, end of the long axis", {400, 100}, {200, 100}, 1, 1, 255, 90, {1, 0}},
    {"ellipse, end of the short axis", {200, 0}, {200, 100}, 1, 1, 255, 0, {0, 1}},
    // The heading is that of the squeezed point: (100, 50) becomes (50, 50).
    {"ellipse, heading after squeezing", {300, 50}, {200, 100}, 1, std::hypot(0.5, 0.5), std::hypot(0.5, 0.5) * 255, 45, {0.5, 0.5}},
    {"tall ellipse", {100, 0}, {100, 200}, 1, 1, 255, 0, {0, 1}},
};

}  // namespace

TEST(JoystickGeometryTest, ConvertsPositionsIntoDeflectionSpeedHeadingAndPosition) {
    for (const ConversionCase& c : conversions) {
        SCOPED_TRACE(c.name);
        const JoystickReading reading = JoystickGeometry::convert(c.position, c.halfExtents, c.scale);
        EXPECT_NEAR(reading.deflection, c.deflection, 1e-9);
        EXPECT_NEAR(reading.magnitude, c.magnitude, 1e-9);
        // The heading is taken in single precision.
        EXPECT_NEAR(reading.angle, c.angle, 1e-4);
        EXPECT_NEAR(reading.normalizedPosition.x(), c.normalized.x(), 1e-9);
        EXPECT_NEAR(reading.normalizedPosition.y(), c.normalized.y(), 1e-9);
    }
}

TEST(JoystickGeometryTest, HeadingsTruncateToTheirWholeDegree) {
    // The screen sends headings cut toward zero: the single-precision angle must not fall just
    // below a whole degree.
    EXPECT_EQ(static_cast<int>(JoystickGeometry::headingOf(1, 0)), 90);
    EXPECT_EQ(static_cast<int>(JoystickGeometry::headingOf(0, -1)), 180);
    EXPECT_EQ(static_cast<int>(JoystickGeometry::headingOf(-1, 0)), 270);
    EXPECT_EQ(static_cast<int>(JoystickGeometry::headingOf(-1, -1)), 225);
    EXPECT_EQ(static_cast<int>(JoystickGeometry::headingOf(-1, 1)), 315);
    EXPECT_EQ(static_cast<int>(JoystickGeometry::headingOf(1, -1)), 135);
    EXPECT_EQ(JoystickGeometry::headingOf(0, 0), 0);
}

TEST(JoystickGeometryTest, ATravelRectangleWithoutSizeReadsTheCentreNeverNaN) {
    for (const QPointF halfExtents : {QPointF(0, 0), QPointF(0, 50), QPointF(50, 0), QPointF(-5, -5)}) {
        const JoystickReading reading = JoystickGeometry::convert({30, 20}, halfExtents, 1);
        EXPECT_EQ(reading.deflection, 0);
        EXPECT_EQ(reading.magnitude, 0);
        EXPECT_EQ(reading.normalizedPosition, QPointF(0, 0));
        EXPECT_FALSE(std::isnan(reading.angle));
    }
}

TEST(JoystickGeometryTest, OffsetsBeyondTheRadiusAreShortenedInTheirDirection) {
    EXPECT_EQ(JoystickGeometry::clampToRadius({30, 40}, 100), QPointF(30, 40));
    const QPointF clamped = JoystickGeometry::clampToRadius({300, 400}, 100);
    EXPECT_NEAR(clamped.x(), 60, 1e-9);
    EXPECT_NEAR(clamped.y(), 80, 1e-9);
    EXPECT_EQ(JoystickGeometry::clampToRadius({3, 4}, 0), QPointF(0, 0));
}
