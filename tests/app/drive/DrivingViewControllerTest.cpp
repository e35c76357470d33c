// The driving screen over a recording robot: what it shows for each model and connection, and
// what each input asks of the robot.
#include "tests/app/drive/DriveScreenFixture.h"
#include "tests/support/Screenshot.h"

#include "app/drive/CalibrationOverlayView.h"
#include "app/drive/DriveSlider.h"
#include "app/drive/controls/BrightnessControlView.h"
#include "app/drive/controls/CartesianJoystickControl.h"
#include "app/drive/controls/ColorPicker.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/drive/controls/KeyboardControl.h"
#include "app/drive/controls/RoundedShapeView.h"
#include "app/ui/kit/inputs/Switch.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

// Adds nothing to the fixture; it gives the single-case tests a suite name apart from the
// per-model ones below.
class DrivingScreen : public DriveScreenFixture {};

TEST_F(DrivingScreen, OpensAsABlurredBottomSheetWithTheKeyboardAndTheUsersSettings) {
    auto settings = accounts.settings();
    settings->setRobotSpeed(0.8);
    settings->setRobotBrightness(0.5);
    settings->setRobotColor(TrovColor(1, 0, 0, 1));
    // Saved before open(), since the screen takes the starting values of its sliders and colour
    // picker from the settings while it opens.
    accounts.saveSettings(settings);
    open();
    ASSERT_TRUE(screen->drivingTransitionDelegate());
    EXPECT_EQ(screen->drivingTransitionDelegate()->drawerType(), DrawerType::Bottom);
    EXPECT_EQ(screen->drivingTransitionDelegate()->maxDimension(), 360) << "the desktop counts as the tablet idiom";
    EXPECT_TRUE(screen->drivingTransitionDelegate()->shouldBlurBackground());
    // The sheet sits on the bottom edge at full width: in a window 768 high, 360 of height puts
    // its top at 408.
    EXPECT_EQ(screen->geometry(), QRect(0, 768 - 360, 1024, 360));
    EXPECT_TRUE(screen->keyboardToggle()->isChecked());
    EXPECT_TRUE(screen->keyboardControl()->isVisible());
    EXPECT_FALSE(screen->joystickControl()->isVisible());
    EXPECT_TRUE(screen->brightnessControlView()->isVisible());
    EXPECT_EQ(screen->colorPicker()->value(), TrovColor(1, 0, 0, 1));
    EXPECT_EQ(screen->colorPicker()->brightness(), 0.5);
    EXPECT_EQ(screen->brightnessSlider()->value(), 0.5);
    EXPECT_EQ(screen->speedSlider()->value(), 0.8);
    EXPECT_EQ(screen->joystickControl()->scale(), 0.8);
    EXPECT_EQ(screen->joystickControl()->padding(), 0.2);
    // Opening sends exactly these two calls, in this order. Tests that compare later calls empty
    // the record first for this reason.
    EXPECT_EQ(robot->take(), (QStringList{"initialize heading", "stop program"}));
    EXPECT_FALSE(screen->closeButton()->isVisible()) << "the tablet idiom closes the sheet by a click beside it";
    screenshot(*window, "drive-screen-zuno-keyboard");
}

// The wheel shows the robot's light as it is now (a program left it dim green), not only the
// user's colour; the user's settings are not changed by it.
TEST_F(DrivingScreen, TheWheelShowsTheRobotsCurrentLight) {
    auto settings = accounts.settings();
    settings->setRobotColor(TrovColor(1, 0, 0, 1));
    settings->setRobotBrightness(1);
    accounts.saveSettings(settings);
    // The light is set apart from the saved red at full brightness, so the checks can tell which
    // of the two the wheel took.
    robot->light = QColor(0, 128, 64);
    open();
    // The light is split into a colour and a brightness. The largest channel, 128, gives the
    // brightness 128/255, about 0.5, and the channels are stretched until it reaches 255: 128
    // becomes 255, and 64 becomes 127.5, rounded to 128.
    EXPECT_EQ(screen->colorPicker()->value().toQColor(), QColor(0, 255, 128));
    EXPECT_NEAR(screen->colorPicker()->brightness(), 128 / 255.0, 1e-9);
    EXPECT_EQ(accounts.settings()->robotColor(), TrovColor(1, 0, 0, 1));
}

// The sliders' thumbs are whole discs and the keyboard choice is the application's switch: the
// style cut the thumbs to its own slider thickness, and a check box stood in for the switch.
TEST_F(DrivingScreen, TheSliderThumbsAreWholeAndTheKeyboardChoiceIsASwitch) {
    open();
    // Orientation is checked first because it decides which side has to hold the thumb: the height
    // of a horizontal slider, the width of a vertical one.
    ASSERT_EQ(screen->brightnessSlider()->orientation(), Qt::Horizontal);
    EXPECT_GE(screen->brightnessSlider()->height(), DriveSlider::thumbSide);
    ASSERT_EQ(screen->speedSlider()->orientation(), Qt::Vertical);
    EXPECT_GE(screen->speedSlider()->width(), DriveSlider::thumbSide);
    EXPECT_NE(qobject_cast<Switch*>(screen->keyboardToggle()), nullptr);
}

// One row per robot model, with what the screen must show for it.
struct ModelCase {
    int type;
    // True when a picture of the robot stands in place of the colour picker; the two are never
    // visible together.
    bool placeholder;
    bool autoAim;
    bool aim;
    bool roverKeys;
    // The lower end of the speed slider; the upper end is 1.0 for all rows.
    double slowest;
    // Compared just when aim is true. Without aiming the hint must be hidden and its text does not
    // matter.
    QString hint;
};

class DrivingScreenModels : public DriveScreenFixture, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(DrivingScreenModels, ShowsTheControlsOfTheModel) {
    // The row's type is given to the robot before open(), so this first half tests the choice made
    // while opening, not a later change.
    const ModelCase& row = GetParam();
    robot->type = row.type;
    open();
    EXPECT_EQ(screen->unsupportedColorPickerView()->isVisible(), row.placeholder);
    EXPECT_EQ(screen->colorPickerContainer()->isVisible(), !row.placeholder);
    if (row.placeholder) {
        EXPECT_FALSE(screen->unsupportedColorPickerView()->pixmap().isNull()) << "drive_placeholder_ image";
    }
    EXPECT_EQ(screen->autoAimButton()->isVisible(), row.autoAim);
    EXPECT_EQ(screen->calibrateButton()->isVisible(), row.aim);
    EXPECT_FALSE(screen->reverseButton()->isVisible());
    EXPECT_EQ(screen->rcDriveShiftUi()->isVisible(), row.roverKeys);
    EXPECT_EQ(screen->rcDriveControlUi()->isVisible(), row.roverKeys);
    EXPECT_FALSE(screen->leftThrottle()->isVisible());
    EXPECT_FALSE(screen->rightThrottle()->isVisible());
    EXPECT_EQ(screen->speedSlider()->minimumValue(), row.slowest);
    EXPECT_EQ(screen->speedSlider()->maximumValue(), 1.0);
    if (row.aim) {
        EXPECT_EQ(screen->calibrationHintLabel()->text(), row.hint);
    } else {
        EXPECT_FALSE(screen->calibrationHintView()->isVisible());
    }

    // The second half changes to type 8 on the open screen. It shows that the model's changes are
    // undone: after type 10 the slider's lower end must return from 0.3 to 0.1, and after type 5
    // the placeholder must give way to the colours.
    robotChanges(8);
    EXPECT_TRUE(screen->colorPickerContainer()->isVisible()) << "a change back shows the colours again";
    EXPECT_FALSE(screen->unsupportedColorPickerView()->isVisible());
    EXPECT_EQ(screen->speedSlider()->minimumValue(), 0.1);
}

// The last argument names each case after its type, such as 10. GoogleTest wants these names
// unique, so two rows may not share a type.
INSTANTIATE_TEST_SUITE_P(
    Models, DrivingScreenModels,
    ::testing::Values(ModelCase{8, false, false, true, false, 0.1, "Tap to aim Kuldar Zuno"},
                      ModelCase{5, true, false, true, false, 0.1, "Tap to aim TX-5D"},
                      ModelCase{6, true, false, true, false, 0.1, "Tap to aim M4-K4"},
                      ModelCase{7, true, false, true, false, 0.1, "Tap to aim M4-P7"},
                      ModelCase{9, false, true, true, false, 0.1, "Tap to aim Kuldar KEST"},
                      ModelCase{10, false, false, false, true, 0.3, ""}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::to_string(info.param.type); });

TEST_F(DrivingScreen, ShowsTheConnectionScreensUntilARobotIsReady) {
    // Type 0 stands for no robot, so the connection screens are there from the opening on.
    robot->type = 0;
    open();
    auto* help = dynamic_cast<ConnectionHelpScreen*>(screen->helpViewController());
    ASSERT_TRUE(help) << "the Connection storyboard's first screen";
    EXPECT_EQ(help->parentViewController(), screen.data());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->geometry(), screen->rect());
    // A resize after opening shows that the help screen is kept to the screen's rectangle and was
    // not just placed there once.
    screen->resize(screen->size() + QSize(0, 10));
    settle();
    EXPECT_EQ(help->geometry(), screen->rect()) << "it follows the screen, not the controls' layout";
    // childAt() returns the innermost widget at the point, which may be a label or button inside
    // the help screen, so being its ancestor counts as well.
    const QWidget* onTop = screen->childAt(screen->rect().center());
    EXPECT_TRUE(onTop == help || help->isAncestorOf(onTop)) << "it covers the controls";
    EXPECT_EQ(help->appearance(), ViewController::Appearance::Appeared);
    screenshot(*window, "drive-screen-no-robot");

    // The change goes both ways without reopening: a ready robot removes the help screen and
    // uncovers its controls, and type 0 brings the help back.
    robotChanges(9);
    EXPECT_EQ(screen->helpViewController(), nullptr);
    EXPECT_TRUE(screen->autoAimButton()->isVisible());

    robotChanges(0);
    EXPECT_TRUE(dynamic_cast<ConnectionHelpScreen*>(screen->helpViewController())) << "shown again when the robot goes";
}

TEST_F(DrivingScreen, TheSwitchGivesTheJoystickAndKeepsItAcrossRobotChanges) {
    open();
    screen->keyboardToggle()->setChecked(false);
    EXPECT_TRUE(screen->joystickControl()->isVisible());
    EXPECT_FALSE(screen->keyboardControl()->isVisible());
    EXPECT_FALSE(screen->brightnessControlView()->isVisible());
    // A change of robot sets the controls up again for the new model, and that must not put the
    // keyboard back.
    robotChanges(3);
    EXPECT_TRUE(screen->joystickControl()->isVisible());
    screenshot(*window, "drive-screen-joystick");
}

// The sheet follows the style, as its pad and key picture do: dark ground and light captions in
// the dark style, and back.
TEST_F(DrivingScreen, TheSheetFollowsTheDarkStyle) {
    open();
    QLabel* caption = nullptr;
    // The caption has no accessor, so it is found by its text; this relies on the English strings
    // being loaded.
    for (QLabel* label : screen->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Keyboard")) caption = label;
    ASSERT_TRUE(caption);
    // Dark comes first and light second, so the second pass also proves that the dark colours are
    // taken back.
    for (const InterfaceStyle style : {InterfaceStyle::Dark, InterfaceStyle::Light}) {
        const bool dark = style == InterfaceStyle::Dark;
        window->setOverrideUserInterfaceStyle(style);
        settle();
        // Compared with dark, not just checked for true, so both styles are tested: the ground
        // must be below 60 in dark and at least 60 in light. The caption is held to 200 in the
        // same way.
        EXPECT_EQ(screen->palette().color(QPalette::Window).lightness() < 60, dark);
        EXPECT_EQ(caption->palette().color(QPalette::WindowText).lightness() > 200, dark);
    }
}

// Pushed to the rim in any direction, the puck shows whole inside the joystick.
TEST_F(DrivingScreen, ThePuckStaysWholeAtFullDeflection) {
    open();
    screen->keyboardToggle()->setChecked(false);
    JoystickControl& joystick = *screen->joystickControl();
    const QPointF centre = joystick.computeCenter();
    for (const QPointF direction : {QPointF(0, -1), QPointF(1, 0), QPointF(0, 1), QPointF(-0.7, -0.7)}) {
        // A distance of a whole joystick width puts the press far outside the rim, so the puck has
        // to be held back by the joystick. The press alone moves it; no drag is needed.
        sendMouse(joystick, QEvent::MouseButtonPress, centre + direction * joystick.width());
        EXPECT_TRUE(joystick.rect().contains(joystick.joystickPuck()->geometry())) << direction.x() << "," << direction.y();
        // Ends the gesture so that the next direction starts with a press of its own.
        sendMouse(joystick, QEvent::MouseButtonRelease, centre);
    }
}

TEST_F(DrivingScreen, HeldKeysRollTheRobotAndLeavingStopsItOnce) {
    robot->type = 3;
    open();
    robot->take();
    press(KeyPress::character("w"));
    // The speed is 255 times the slider's 0.65, which is 165.75, cut to 165. The first roll is
    // sent on the press, without waiting for the timer.
    EXPECT_EQ(robot->take(), QStringList{"roll 0 165"});
    pass(150ms);
    EXPECT_EQ(robot->take(), QStringList{"roll 0 165"});
    press(KeyPress::character("d"));
    pass(150ms);
    // W and D together give 45 at the same speed. value(0) yields an empty string when no roll was
    // recorded, so the test then fails instead of reading past the list.
    EXPECT_EQ(robot->taken("roll").value(0), "roll 45 165");
    EXPECT_TRUE(screen->isActivelyDriving());
    // Both keys are still held, so the stop must come from closing. It keeps heading 45, so the
    // robot is not turned while it stops.
    close();
    EXPECT_EQ(robot->take(), QStringList{"roll 45 0"}) << "one stop at the last heading";
    EXPECT_EQ(screen, nullptr) << "gone with its presentation";
}

TEST_F(DrivingScreen, LeavingAnIdleRobotSendsNothing) {
    open();
    press(KeyPress::character("w"));
    release(KeyPress::character("w"));
    // Empties the record after the release, so any stop sent for it is not counted; closing must
    // then add nothing of its own.
    robot->take();
    close();
    EXPECT_EQ(robot->take(), QStringList{});
}

TEST_F(DrivingScreen, LeavingADrivingRoverStopsItWithItsDeceleration) {
    robot->type = 10;
    open();
    robot->take();
    // Called directly, without a key press, so a single command is sent and no repeat follows.
    screen->keyboardRollWithHeading(0);
    // The product is 57.785, cut to 57.
    EXPECT_EQ(robot->take(), QStringList{"rc 57 0"}) << "127 x 0.65 x 0.7";
    close();
    // A rover is stopped by a command of its own, where the other robot above gets a roll with
    // speed 0.
    EXPECT_EQ(robot->take(), QStringList{"stop 8"});
}

TEST_F(DrivingScreen, UpAndDownMoveOnlyTheSpeedSlider) {
    open();
    const KeyPress up = KeyPress::special(Qt::Key_Up);
    press(up);
    release(up);
    // One press adds 0.05 to the starting 0.65. The sum is compared with DOUBLE_EQ, since binary
    // fractions need not add up exactly.
    EXPECT_DOUBLE_EQ(screen->speedSlider()->value(), 0.7);
    EXPECT_EQ(screen->joystickControl()->scale(), 0.65) << "the joystick follows the slider's own reports";
    EXPECT_EQ(screen->settings()->robotSpeed(), 0.65);
    // The slider's report is sent by hand here. Joystick scale and stored speed change on this
    // signal, not when the slider's value is set by a key, which is why they still read 0.65
    // above.
    emit screen->speedSlider()->valueEdited();
    EXPECT_DOUBLE_EQ(screen->joystickControl()->scale(), 0.7);
    EXPECT_DOUBLE_EQ(screen->settings()->robotSpeed(), 0.7);
}

TEST_F(DrivingScreen, TheLightIsTheColourDimmedByTheBrightnessAndIsSaved) {
    open();
    robot->take();
    screen->colorPicker()->setValue(TrovColor(1, 0.5, 0, 1));
    // The handler is called by hand after setValue(), and a single led line is expected, so
    // setting the value must not send a colour of its own.
    screen->colorChanged();
    // Channels are cut, not rounded: 0.5 times 255 is 127.5 and goes out as 127.
    EXPECT_EQ(robot->take(), QStringList{"led 255 127 0 user"});
    screen->brightnessSlider()->setValue(0.5);
    emit screen->brightnessSlider()->valueEdited();
    // Half brightness halves what is sent: 255 becomes 127 and the green, 63.75, becomes 63. The
    // picker's own colour stays undimmed, so turning the brightness up again loses nothing.
    EXPECT_EQ(robot->take(), QStringList{"led 127 63 0 user"});
    EXPECT_EQ(screen->colorPicker()->brightness(), 0.5);
    close();
    // The settings are read after closing, so they must hold the last colour and brightness by the
    // time the screen has gone.
    const auto saved = accounts.settings();
    EXPECT_EQ(saved->robotColor(), TrovColor(1, 0.5, 0, 1)) << "the undimmed colour";
    EXPECT_EQ(saved->robotBrightness(), 0.5);
}

TEST_F(DrivingScreen, ShiftWithAnArrowStepsTheBrightness) {
    open();
    screen->brightnessSlider()->setValue(0.5);
    robot->take();
    const KeyPress shiftDown = KeyPress::special(Qt::Key_Down, Qt::ShiftModifier);
    press(shiftDown);
    EXPECT_TRUE(screen->brightnessControlView()->isStepping());
    // A step is 0.05 and the first comes with the press; 150 ms then bring exactly one more, from
    // 0.45 to 0.40. That also makes the two led lines counted below.
    EXPECT_NEAR(screen->brightnessSlider()->value(), 0.45, 1e-6);
    pass(150ms);
    EXPECT_NEAR(screen->brightnessSlider()->value(), 0.40, 1e-6);
    release(shiftDown);
    EXPECT_FALSE(screen->brightnessControlView()->isStepping());
    EXPECT_EQ(robot->taken("led").size(), 2);
    // With Shift held the Down arrow belongs to the brightness alone. Were the speed keys to take
    // it too, the slider would leave its 0.65.
    EXPECT_FALSE(screen->keyboardControl()->isChangingSpeed()) << "the speed keys stay untouched";
    EXPECT_EQ(screen->speedSlider()->value(), 0.65);
}

TEST_F(DrivingScreen, TheJoystickDrivesAndReportsEachGesture) {
    open();
    screen->keyboardToggle()->setChecked(false);
    robot->take();
    takeViews();
    // The gesture's two callbacks are called directly with the puck at rest, so heading and speed
    // are 0. The end adds a page view but no second roll.
    screen->joystickChanged();
    screen->didEndMovingJoystickControl();
    EXPECT_EQ(robot->take(), QStringList{"roll 0 0"});
    EXPECT_EQ(takeViews(), QStringList{"Page driving Viewed/drivescreen"});
}

}  // namespace
