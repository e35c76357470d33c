/*
 * Checks the arithmetic behind the keyboard controls without a widget: how held letters combine
 * into one heading, and how a single step changes the aim or the speed. The letters are unit
 * vectors whose sum gives an angle clockwise from straight ahead, with opposite keys settled by
 * their order. The step functions take the current value and a direction and return the new value,
 * wrapped at 360 or held between 0 and 1.
 */
#include "app/drive/controls/KeyboardHeading.h"

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// x grows to the right and y forwards, so w is 0 degrees and d is 90.
const QPointF w(0, 1);
const QPointF a(-1, 0);
const QPointF s(0, -1);
const QPointF d(1, 0);

struct HeadingCase {
    const char* name;
    QList<QPointF> held;  // oldest first
    int heading;          // whole degrees
};

const HeadingCase headings[] = {
    {"none", {}, 0},
    {"w", {w}, 0},
    {"d", {d}, 90},
    {"s", {s}, 180},
    {"a", {a}, 270},
    {"w then d", {w, d}, 45},
    {"s then a", {s, a}, 225},
    {"w then a", {w, a}, 315},
    {"s then d", {s, d}, 135},
    {"a then d: the later key wins", {a, d}, 90},
    {"d then a", {d, a}, 270},
    {"w then s", {w, s}, 180},
    {"a, w, d: the oldest is left out", {a, w, d}, 45},
    // Only one entry is left out, and only once.
    {"a, d, w", {a, d, w}, 45},
};

}  // namespace

TEST(KeyboardHeadingTest, HeldLetterKeysCombineIntoOneHeading) {
    for (const HeadingCase& c : headings) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(KeyboardHeading::combinedHeading(c.held)), c.heading);
    }
    // The plain sum is what the combination starts from.
    EXPECT_EQ(KeyboardHeading::calculateHeading({a, d}), 0);
    // The angle comes out of floating-point trigonometry, hence a tolerance and not an exact 45.
    EXPECT_NEAR(KeyboardHeading::calculateHeading({w, d}), 45, 1e-4);
}

TEST(KeyboardHeadingTest, AimStepsTurnThreeDegreesAndWrap) {
    EXPECT_EQ(KeyboardHeading::aimStep(358, KeyboardHeading::aimRight), 1);
    EXPECT_EQ(KeyboardHeading::aimStep(1, KeyboardHeading::aimLeft), 358);
    EXPECT_EQ(KeyboardHeading::aimStep(90, KeyboardHeading::aimRight), 93);
    EXPECT_EQ(KeyboardHeading::aimStep(357, KeyboardHeading::aimRight), 0);
    EXPECT_EQ(KeyboardHeading::aimStep(3, KeyboardHeading::aimLeft), 0);
    // A direction that belongs to speed yields 0, not the unchanged 90; speedStep() treats aim
    // directions the same way.
    EXPECT_EQ(KeyboardHeading::aimStep(90, KeyboardHeading::speedUp), 0);
}

TEST(KeyboardHeadingTest, SpeedStepsStayWithinZeroAndOne) {
    EXPECT_DOUBLE_EQ(KeyboardHeading::speedStep(0.5, KeyboardHeading::speedUp), 0.55);
    EXPECT_EQ(KeyboardHeading::speedStep(0.98, KeyboardHeading::speedUp), 1);
    EXPECT_DOUBLE_EQ(KeyboardHeading::speedStep(0.5, KeyboardHeading::speedDown), 0.45);
    EXPECT_EQ(KeyboardHeading::speedStep(0.02, KeyboardHeading::speedDown), 0);
    EXPECT_EQ(KeyboardHeading::speedStep(0.5, KeyboardHeading::aimLeft), 0);
}
