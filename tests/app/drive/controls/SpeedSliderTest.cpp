/*
 * Checks the quarter-circle speed slider, first its geometry alone and then the widget. A touch is
 * turned into an angle about the top left corner, the angle into a fraction from 0 to 1, and the
 * fraction into a value between minimum and maximum. The same fraction shapes the mask that
 * uncovers the fill. Touches are held to the range and signal changes, while setValue() does
 * neither.
 */
#include "app/drive/controls/SpeedSlider.h"

#include "app/drive/controls/SpeedSliderFill.h"
#include "app/drive/controls/SpeedSliderGeometry.h"
#include "tests/app/drive/controls/ControlsFixture.h"


#include <cmath>

using namespace kuldar;

namespace {

using SpeedSliderTest = kuldar::test::ControlsFixture;

}  // namespace

// y grows downwards, so the angle is counted from straight below. (50, 50) lies 45 of 90 degrees
// round, which is 0.5, and touches outside the quarter take the nearer end.
TEST(SpeedSliderGeometryTest, TheTouchsAngleAboutTheCornerGivesTheFraction) {
    struct Case {
        const char* name;
        QPointF touch;
        double fraction;
    };
    const Case cases[] = {
        {"straight below", {0, 80}, 0},
        {"at 45 degrees", {50, 50}, 0.5},
        {"straight right", {80, 0}, 1},
        {"left of the left edge", {-10, 50}, 0},
        {"above the top edge", {30, -10}, 1},
        {"the corner itself", {0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SpeedSliderGeometry::fractionOfTouch(c.touch), c.fraction) << c.name;
    }
}

TEST(SpeedSliderGeometryTest, TheMaskSweepsFromStraightDownTowardsTheRight) {
    // Half sweeps 45 degrees of a circle of radius 100. (10, 80) is about 7 degrees round and
    // inside, (80, 10) is about 83 degrees round and outside, and (80, 80) is 113 away from the
    // corner.
    const QPainterPath half = SpeedSliderGeometry::maskPath(100, 0.5);
    EXPECT_TRUE(half.contains(QPointF(10, 80)));   // just right of straight down
    EXPECT_FALSE(half.contains(QPointF(80, 10)));  // near straight right
    EXPECT_FALSE(half.contains(QPointF(80, 80)));  // outside the radius
    const QPainterPath full = SpeedSliderGeometry::maskPath(100, 1);
    EXPECT_TRUE(full.contains(QPointF(80, 10)));
    EXPECT_TRUE(SpeedSliderGeometry::maskPath(100, 0).boundingRect().width() < 1);
    // A value below the range sweeps on round the other way, nearly the whole circle.
    const QPainterPath below = SpeedSliderGeometry::maskPath(100, -0.5);
    EXPECT_TRUE(below.contains(QPointF(-50, -50)));
    // The gap left open is the 45 degrees just left of straight down, and this point lies about 7
    // degrees into it.
    EXPECT_FALSE(below.contains(QPointF(-10, 80)));
}

TEST_F(SpeedSliderTest, StartsAtHalfOfZeroToOne) {
    SpeedSlider slider;
    EXPECT_EQ(slider.value(), 0.5);
    EXPECT_EQ(slider.minimumValue(), 0);
    EXPECT_EQ(slider.maximumValue(), 1);
}

TEST_F(SpeedSliderTest, TouchesSetTheValueAndReportOnlyChanges) {
    SpeedSlider slider;
    slider.resize(100, 100);
    slider.show();
    slider.setMinimumValue(0.1);
    int changes = 0;
    QObject::connect(&slider, &SpeedSlider::valueChanged, [&changes] { ++changes; });
    press(slider, {0, 90});
    EXPECT_DOUBLE_EQ(slider.value(), 0.1);
    move(slider, {90, 90});
    // Half the sweep over a range of 0.1 to 1 is 0.1 + 0.5 * 0.9 = 0.55.
    EXPECT_DOUBLE_EQ(slider.value(), 0.55);
    move(slider, {90, 90});
    move(slider, {90, -5});
    EXPECT_DOUBLE_EQ(slider.value(), 1);
    // The three changes are to 0.1, 0.55 and 1; the second move to the same point gives the same
    // value and is not reported.
    EXPECT_EQ(changes, 3);
}

TEST_F(SpeedSliderTest, SetValueStoresValuesOutsideTheRangeAndReportsNothing) {
    SpeedSlider slider;
    slider.resize(100, 100);
    slider.show();
    int changes = 0;
    QObject::connect(&slider, &SpeedSlider::valueChanged, [&changes] { ++changes; });
    slider.setValue(1.5);
    EXPECT_EQ(slider.value(), 1.5);
    EXPECT_EQ(slider.fraction(), 1.5);
    // The cast is unchecked, so it relies on the slider's fill view being a SpeedSliderFill.
    const auto* fill = static_cast<SpeedSliderFill*>(slider.fillImageView());
    EXPECT_EQ(fill->mask(), SpeedSliderGeometry::maskPath(100, 1.5));
    EXPECT_EQ(changes, 0);
    // An empty range sweeps nothing rather than NaN.
    slider.setMaximumValue(0);
    EXPECT_EQ(slider.fraction(), 0);
}
