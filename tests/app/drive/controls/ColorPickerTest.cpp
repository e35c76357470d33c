/*
 * Checks the colour wheel's arithmetic and the picker built on it. A touch becomes a hue from its
 * angle and a saturation from its distance, then a colour, and the way back places the marker. The
 * picker tests follow that path through mouse events to the value, marker and ring, while
 * brightness acts separately through a dark disc over the wheel.
 */
#include "app/drive/controls/ColorPicker.h"

#include "app/drive/controls/ColorWheel.h"
#include "app/drive/controls/ReticuleView.h"
#include "app/drive/controls/RoundedShapeView.h"
#include "tests/app/drive/controls/ControlsFixture.h"

#include <QLabel>

using namespace kuldar;

namespace {

// A picker of 250 points: the wheel has radius 100 inside a ring of 25.
class ColorPickerTest : public kuldar::test::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        picker.resize(250, 250);
        picker.show();
    }
    // Converted to QRectF before taking the centre, because QRect::center works in whole pixels:
    // for a width of 250 from 0 it gives 124 instead of 125.
    QPointF reticuleCenter() const { return QRectF(picker.reticule()->geometry()).center(); }

    ColorPicker picker;
};

}  // namespace

TEST(ColorWheelTest, TheAngleGivesTheHueAndTheDistanceTheSaturation) {
    struct Case {
        const char* name;
        QPointF touch;
        double hue;
        double saturation;
    };
    // With the centre at (100, 100) and radius 100, a touch at (150, 100) is halfway out, so its
    // saturation is 0.5. Hue grows counterclockwise from the right, a quarter per quarter turn.
    const QPointF center(100, 100);
    const Case cases[] = {
        {"right", {150, 100}, 0, 0.5},
        {"up", {100, 0}, 0.25, 1},
        {"left", {0, 100}, 0.5, 1},
        {"down", {100, 150}, 0.75, 0.5},
        {"beyond the rim", {400, 100}, 0, 1},
        {"the centre", {100, 100}, 0.75, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColorWheel::HueSaturation picked = ColorWheel::pick(c.touch, center, 100);
        EXPECT_NEAR(picked.hue, c.hue, 1e-12);
        EXPECT_NEAR(picked.saturation, c.saturation, 1e-12);
    }
    // Without a radius a touch off the centre counts as full saturation and one on it as none, so
    // 0 / 0 never reaches the result.
    EXPECT_EQ(ColorWheel::pick({5, 5}, {0, 0}, 0).saturation, 1);
    EXPECT_EQ(ColorWheel::pick({0, 0}, {0, 0}, 0).saturation, 0);
}

TEST(ColorWheelTest, ColoursGoBothWaysAndTheMarkerLandsOnThePickedPoint) {
    EXPECT_EQ(ColorWheel::colorOf({0, 1}), TrovColor(1, 0, 0));
    // Less saturation mixes in white at full brightness: half saturated red raises green and blue
    // to 0.5.
    EXPECT_EQ(ColorWheel::colorOf({0, 0.5}), TrovColor(1, 0.5, 0.5));
    EXPECT_EQ(ColorWheel::colorOf({0.5, 1}), TrovColor(0, 1, 1));
    for (const QPointF touch : {QPointF(37, -12), QPointF(-80, 45), QPointF(3, 99), QPointF(-60, -60)}) {
        const ColorWheel::HueSaturation picked = ColorWheel::pick(touch, {0, 0}, 100);
        const ColorWheel::HueSaturation back = ColorWheel::hueSaturationOf(ColorWheel::colorOf(picked));
        EXPECT_NEAR(back.hue, picked.hue, 1e-9);
        EXPECT_NEAR(back.saturation, picked.saturation, 1e-9);
        EXPECT_EQ(ColorWheel::reticuleOffset(back, 100), touch);
    }
    // The centre is rounded with halves away from zero.
    EXPECT_EQ(ColorWheel::reticuleCenter({100.5, -0.5}, {0, 0}), QPointF(101, -1));
}

TEST(ColorWheelTest, TheBrightnessDiscDarkensTheWheelButNeverHidesIt) {
    // The disc's opacity is 1 minus the brightness, capped at 0.9: 0.05 would give 0.95 and is
    // cut.
    EXPECT_DOUBLE_EQ(ColorWheel::overlayAlpha(0.05), 0.9);
    EXPECT_DOUBLE_EQ(ColorWheel::overlayAlpha(0.5), 0.5);
    EXPECT_DOUBLE_EQ(ColorWheel::overlayAlpha(1), 0);
    EXPECT_DOUBLE_EQ(ColorWheel::overlayAlpha(0), 0.9);
}

TEST(ColorWheelTest, ThePictureFollowsThePickingRule) {
    const QImage& picture = ColorWheel::picture();
    ASSERT_EQ(picture.size(), QSize(312, 312));
    // The corner lies outside the disc and must be transparent.
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    const QColor middle = picture.pixelColor(156, 156);
    EXPECT_GT(middle.lightness(), 245);
    // The picture's centre is at 156, so this point is 149 to the right, close to the rim, where
    // red is nearly pure.
    const QColor right = picture.pixelColor(305, 156);
    EXPECT_GT(right.red(), 240);
    EXPECT_LT(right.green(), 20);
    const QColor left = picture.pixelColor(6, 156);
    EXPECT_LT(left.red(), 20);
    EXPECT_GT(left.green(), 240);
    EXPECT_GT(left.blue(), 240);
}

TEST_F(ColorPickerTest, StartsWhiteUnderTheDarkestDisc) {
    EXPECT_EQ(picker.value(), TrovColor(1, 1, 1, 1));
    EXPECT_EQ(picker.brightness(), 0);
    // Brightness 0 would ask for an opaque disc; the cap leaves a tenth of the wheel showing.
    EXPECT_DOUBLE_EQ(picker.brightnessImage()->opacity(), 0.9);
    EXPECT_EQ(picker.computeCenter(), QPointF(125, 125));
    // Half of 250 is 125, less the ring of 25.
    EXPECT_EQ(picker.computeRadius(), 100);
    EXPECT_EQ(reticuleCenter(), QPointF(125, 125));
}

TEST_F(ColorPickerTest, ATouchPicksALightRedAndMovesTheMarkerThere) {
    int changes = 0;
    QObject::connect(&picker, &ColorPicker::valueChanged, [&changes] { ++changes; });
    // 50 right of the centre at (125, 125), so hue 0 and saturation 0.5.
    press(picker, {175, 125});
    EXPECT_EQ(picker.value(), TrovColor(1, 0.5, 0.5));
    EXPECT_EQ(reticuleCenter(), QPointF(175, 125));
    EXPECT_EQ(picker.background()->fill(), TrovColor(1, 0.5, 0.5).toQColor());
    // The same point again changes nothing.
    move(picker, {175, 125});
    EXPECT_EQ(changes, 1);
    // Beyond the rim the saturation is full and the marker sits on the rim.
    move(picker, {125, -200});
    EXPECT_EQ(ColorWheel::hueSaturationOf(picker.value()).saturation, 1);
    EXPECT_EQ(reticuleCenter(), QPointF(125, 25));
    EXPECT_EQ(changes, 2);
}

TEST_F(ColorPickerTest, SetValueMovesTheMarkerAndRedrawsTheRingSilently) {
    int changes = 0;
    QObject::connect(&picker, &ColorPicker::valueChanged, [&changes] { ++changes; });
    picker.setValue(TrovColor(0, 1, 1));
    // Cyan has hue 0.5 and full saturation, which puts the marker 100 to the left of the centre.
    EXPECT_EQ(reticuleCenter(), QPointF(25, 125));
    EXPECT_EQ(picker.background()->fill(), QColor(0, 255, 255));
    // Only touches emit valueChanged, so a caller that sets the colour does not hear its own
    // change.
    EXPECT_EQ(changes, 0);
}

TEST_F(ColorPickerTest, BrightnessDarkensTheWheel) {
    picker.setBrightness(0.5);
    EXPECT_DOUBLE_EQ(picker.brightnessImage()->opacity(), 0.5);
    picker.setBrightness(1);
    EXPECT_DOUBLE_EQ(picker.brightnessImage()->opacity(), 0);
    // The disc must cover exactly the wheel, or part of it would keep its full brightness.
    EXPECT_EQ(picker.brightnessImage()->geometry(), picker.wheel()->geometry());
}
