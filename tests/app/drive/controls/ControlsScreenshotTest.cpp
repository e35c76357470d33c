/*
 * Renders each drive control to a picture and probes single pixels for the expected colours. A
 * control is placed on a white page with a margin of 10, so a probe is the control's own
 * coordinate plus 10, whereas mouse events use the control's coordinates. The last test uses a
 * window instead, to check that pad colours follow the interface style.
 */
#include "app/drive/controls/BrightnessControlView.h"
#include "app/drive/controls/CartesianJoystickControl.h"
#include "app/drive/controls/ColorPicker.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/drive/controls/KeyboardControl.h"
#include "app/drive/controls/SpeedSlider.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/app/drive/controls/ControlsFixture.h"
#include "tests/support/Screenshot.h"

#include <QHBoxLayout>

using namespace kuldar;
using kuldar::test::colorNear;
using kuldar::test::pixel;
using kuldar::test::screenshot;

namespace {

// Each control on a white page, as the drive sheet shows it, pictured and probed.
class ControlsScreenshotTest : public kuldar::test::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        QPalette white = page.palette();
        white.setColor(QPalette::Window, Qt::white);
        page.setPalette(white);
        // Makes the page paint its white palette colour, which the probes outside the shapes rely
        // on.
        page.setAutoFillBackground(true);
    }
    // The page owns the control as its parent. It is resized to leave 10 points free on every
    // side.
    template <typename Control>
    Control* place(QSize size) {
        auto* control = new Control(&page);
        control->setGeometry(QRect(QPoint(10, 10), size));
        page.resize(size + QSize(20, 20));
        return control;
    }
    // Colours are fetched through functions, so the lookup happens during a test, after SetUp has
    // loaded the resources.
    static QColor pad() { return *TrovColor::joystickPadBackgroundColor(); }
    static QColor blue() { return TrovColor::quevBlue(); }

    QWidget page;
};

}  // namespace

TEST_F(ControlsScreenshotTest, TheJoystickIsAGreyPadWithABluePuck) {
    auto* joystick = place<JoystickControl>({200, 200});
    joystick->setScale(1);
    QImage image = screenshot(page, "drive-joystick-rest");
    EXPECT_TRUE(colorNear(pixel(image, {110, 110}), blue()));
    EXPECT_TRUE(colorNear(pixel(image, {110, 25}), pad()));
    EXPECT_TRUE(colorNear(pixel(image, {13, 13}), Qt::white));  // outside the circle
    press(*joystick, {170, 100});
    image = screenshot(page, "drive-joystick-held");
    // The press at (170, 100) in the control shows up at (180, 110) on the page.
    EXPECT_TRUE(colorNear(pixel(image, {180, 110}), blue()));
    // The resting place is bare pad once the puck has moved away.
    EXPECT_TRUE(colorNear(pixel(image, {110, 110}), pad()));
    // The page is a member and outlives TearDown, so the gesture is ended here to stop its repeats
    // while the queue is still installed.
    release(*joystick, {170, 100});
}

TEST_F(ControlsScreenshotTest, TheRoverThrottleIsAPillWithArrowsAndAPuck) {
    auto* throttle = place<CartesianJoystickControl>({80, 240});
    throttle->setLockHorizontal(true);
    throttle->setVerticalPadding(10);
    const QImage image = screenshot(page, "drive-rover-throttle");
    // The puck rests at the control's centre (40, 120). The next probe lies 30 higher, past the
    // puck's edge.
    EXPECT_TRUE(colorNear(pixel(image, {50, 130}), blue()));
    EXPECT_TRUE(colorNear(pixel(image, {50, 100}), pad()));
    EXPECT_TRUE(colorNear(pixel(image, {13, 22}), Qt::white));  // a rounded end
}

TEST_F(ControlsScreenshotTest, TheKeyboardPictureShowsTheLettersAndArrowsInAnOval) {
    auto* keyboard = place<KeyboardControl>({320, 150});
    QImage image = screenshot(page, "drive-keyboard");
    EXPECT_TRUE(colorNear(pixel(image, {13, 13}), Qt::white));
    EXPECT_TRUE(colorNear(pixel(image, {170, 30}), pad()));
    // The answer changes the picture: with true, the place of the left arrow cap shows plain pad.
    keyboard->setRoverQuery([] { return true; });
    image = screenshot(page, "drive-keyboard-rover");
    EXPECT_TRUE(colorNear(pixel(image, {10 + 176, 10 + 100}), pad()));  // no left arrow cap
}

TEST_F(ControlsScreenshotTest, TheBrightnessKeysShowShiftAndBothArrows) {
    place<BrightnessControlView>({90, 70});
    // Only checks that a picture comes out; no colours are probed.
    const QImage image = screenshot(page, "drive-brightness-keys");
    EXPECT_FALSE(image.isNull());
}

TEST_F(ControlsScreenshotTest, TheSpeedSliderFillsAQuarterDisc) {
    auto* slider = place<SpeedSlider>({120, 120});
    slider->setValue(0.5);
    const QImage image = screenshot(page, "drive-speed-slider");
    // This probe and the next mirror each other across the diagonal at the same distance from the
    // top left corner, so only the half fill tells them apart.
    EXPECT_TRUE(colorNear(pixel(image, {10 + 20, 10 + 90}), blue()));
    EXPECT_TRUE(colorNear(pixel(image, {10 + 90, 10 + 20}), pad()));
    EXPECT_TRUE(colorNear(pixel(image, {10 + 115, 10 + 115}), Qt::white));
}

TEST_F(ControlsScreenshotTest, TheColourPickerShowsTheWheelTheRingAndTheMarker) {
    auto* picker = place<ColorPicker>({250, 250});
    // The ring takes the set colour, and brightness 1 clears the dark disc so the wheel can be
    // probed undimmed.
    picker->setValue(TrovColor::quevBlue());
    picker->setBrightness(1);
    QImage image = screenshot(page, "drive-colour-picker");
    EXPECT_TRUE(colorNear(pixel(image, {10 + 125, 10 + 12}), blue()));              // the ring
    // 90 of 100 to the right gives saturation 0.9, about (255, 26, 26), hence the wide tolerance.
    EXPECT_TRUE(colorNear(pixel(image, {10 + 215, 10 + 125}), QColor(255, 30, 30), 40));  // red at the right
    picker->setBrightness(0.2);
    image = screenshot(page, "drive-colour-picker-dim");
    // At brightness 0.2 the disc covers 0.8 of the wheel, leaving red at about 51.
    EXPECT_LT(pixel(image, {10 + 215, 10 + 125}).red(), 90);
}

TEST_F(ControlsScreenshotTest, ThePadsFollowTheWindowsInterfaceStyle) {
    Window window;
    auto* screen = new ViewController;
    window.setRootViewController(screen);
    auto* joystick = new JoystickControl(screen);
    joystick->setGeometry(0, 0, 200, 200);
    window.resize(220, 220);
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    QImage image = screenshot(window, "drive-joystick-light");
    // Here the joystick sits at the window's origin without a margin; (100, 20) is on the pad,
    // well above the resting puck.
    EXPECT_TRUE(colorNear(pixel(image, {100, 20}), QColor(0xCF, 0xCF, 0xCF)));
    // The same joystick is pictured again, so the style change alone must bring the new colour.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    image = screenshot(window, "drive-joystick-dark");
    EXPECT_TRUE(colorNear(pixel(image, {100, 20}), QColor(0x3A, 0x3A, 0x3C)));
}
