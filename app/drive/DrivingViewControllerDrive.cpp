// Driving, speed and light: the controls' reports become the robot's requests.
#include "app/drive/DrivingViewController.h"

#include "app/account/SettingsModel.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/DriveRobot.h"
#include "app/drive/DriveSlider.h"
#include "app/drive/controls/ColorPicker.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/drive/controls/KeyboardControl.h"
#include "app/ui/kit/base/TrovColor.h"

namespace kuldar {

// Passes steering from the joystick and the keyboard to commands_, reading the speed slider afresh
// at each report, while light changes go straight to the robot. The sliders and the colour picker
// hold the current values, and the other methods read them from there instead of keeping copies.
// User changes are also written to the settings when there are any, so settings_ may be null
// without stopping the controls.
void DrivingViewController::joystickChanged() {
    commands_.joystickChanged(joystickControl_->normalizedPosition(), joystickControl_->magnitude(), joystickControl_->angle(),
                              speedSlider_->value());
}

void DrivingViewController::didEndMovingJoystickControl() {
    QVariantMap properties;
    const auto type = Analytics::word(&PropertyKey::type);
    const auto driveScreen = Analytics::word(&PropertyValue::driveScreen);
    // If either word is missing the property is left out, but the screen is still tracked.
    if (type && driveScreen) properties.insert(*type, *driveScreen);
    services_.analytics.trackScreen(Analytics::word(&PageName::driving), properties);
}

void DrivingViewController::keyboardRollWithHeading(double heading) {
    commands_.keyboardRoll(heading, speedSlider_->value(), keyboardControl_->isBoosted(), keyboardControl_->isSlowed());
}

void DrivingViewController::keyboardStopRollingWithHeading(double heading) { commands_.sendStop(heading); }

// The arrows move the slider only: the joystick's scale and the saved speed follow the slider's
// own reports.
void DrivingViewController::keyboardSpeedWithSpeed(double speed) { speedSlider_->setValue(speed); }

void DrivingViewController::speedChanged() {
    joystickControl_->setScale(speedSlider_->value());
    if (settings_) settings_->setRobotSpeed(speedSlider_->value());
}

void DrivingViewController::reverseButtonTapped() { commands_.toggleReversing(); }

// The light is the picked colour dimmed by the brightness, sent as the user's own colour.
void DrivingViewController::sendLightColor() {
    services_.robot->setMainLED(colorPicker_->value().colorFromBrightness(brightnessSlider_->value()).toQColor(), true);
}

void DrivingViewController::colorChanged() {
    sendLightColor();
    if (settings_) settings_->setRobotColor(colorPicker_->value());
}

void DrivingViewController::brightnessChanged() {
    // The picker is brought up to date before sendLightColor, which reads both it and the slider.
    colorPicker_->setBrightness(brightnessSlider_->value());
    sendLightColor();
    if (settings_) settings_->setRobotBrightness(brightnessSlider_->value());
}

void DrivingViewController::willChangeBrightnessToValue(float value) {
    // The slider must move first, because brightnessChanged takes no argument and reads the new
    // value from it.
    brightnessSlider_->setValue(value);
    brightnessChanged();
}

// Sends the current colour again after the reset; the settings are left alone since the user's
// choice hasn't changed.
void DrivingViewController::didResetLedMatrixOnKestRobot() { sendLightColor(); }

}  // namespace kuldar
