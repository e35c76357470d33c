/*
 * Passes the driving screen's questions and commands on to the robot manager, one call for one
 * call, with no state or checks of its own. Answers are read from the manager at the moment of
 * asking, so nothing has to be refreshed here when the robot changes. The LED matrix calls take
 * another path: they fetch the robot's wrapper from the manager and do nothing when there is none.
 */
#include "app/drive/RobotManagerDriveRobot.h"

#include "app/robot/RobotManager.h"
#include "app/robot/wrapper/KuldarQuevToy.h"

namespace kuldar {

bool RobotManagerDriveRobot::isRobotConnected() const { return manager_.isRobotConnected(); }
int RobotManagerDriveRobot::robotType() const { return manager_.robotType(); }
bool RobotManagerDriveRobot::isRover() const { return manager_.isConnectedRobotQvx(); }
bool RobotManagerDriveRobot::isKest() const { return manager_.isConnectedRobotKest(); }

void RobotManagerDriveRobot::initializeRobotHeadingForProgram() { manager_.initializeRobotHeadingForProgram(); }
void RobotManagerDriveRobot::stopProgram() { manager_.stopProgram(); }
// Heading and magnitude are not clamped or wrapped here, so the caller must keep them in the range
// the manager takes.
void RobotManagerDriveRobot::roll(std::int64_t heading, std::int64_t magnitude, bool reverse) {
    manager_.setRobotHeading(heading, magnitude, reverse);
}
void RobotManagerDriveRobot::rcDrive(std::int64_t speed, std::int64_t rotationRate) {
    manager_.setRobotRcDriveSpeedAndRotation(speed, rotationRate);
}
void RobotManagerDriveRobot::stopWithCustomDeceleration(double rate) { manager_.stopWithCustomDeceleration(rate); }
void RobotManagerDriveRobot::setMainLED(const QColor& color, bool isUserColor) { manager_.setRobotMainLED(color, isUserColor); }

std::optional<QColor> RobotManagerDriveRobot::mainLight() const { return manager_.robotMainLight(); }

// Whether a calibration is running isn't tracked here: start, updates and end reach the manager in
// the order the caller makes them.
void RobotManagerDriveRobot::startCalibration() { manager_.startRobotCalibration(); }
void RobotManagerDriveRobot::endCalibration() { manager_.endRobotCalibration(); }
void RobotManagerDriveRobot::updateCalibrationHeading(std::int64_t heading) { manager_.updateRobotCalibrationHeading(heading); }

// The matrix belongs to the robot itself, so these go to its wrapper, whatever the manager's state.
void RobotManagerDriveRobot::playKestAimAnimation(bool looping) {
    // The robot is fetched once and both tested and called through the same reference.
    if (const auto& robot = manager_.robot()) robot->playKestAimAnimationIsLooping(looping);
}
void RobotManagerDriveRobot::pauseLedMatrix() {
    if (const auto& robot = manager_.robot()) robot->pauseLedMatrix();
}
void RobotManagerDriveRobot::resetLedMatrix() {
    if (const auto& robot = manager_.robot()) robot->resetLedMatrix();
}

void RobotManagerDriveRobot::setAutoAimDelegate(RobotAutoAimDelegate* delegate) { manager_.setAutoAimDelegate(delegate); }
void RobotManagerDriveRobot::autoAimRobot() { manager_.autoAimRobot(); }

}  // namespace kuldar
