/*
 * Lets the driving screen work against the DriveRobot interface while its commands end up at the
 * robot manager given on construction. It is a thin adapter whose one piece of state is the
 * reference to that manager.
 */
#pragma once

#include "app/drive/DriveRobot.h"

namespace kuldar {

// A declaration is enough for the reference held below, so users of this header don't pull in the
// manager's.
class RobotManager;

// The driving screen's robot: the robot manager's screen commands, and the connected robot's
// wrapper for the Kest's LED matrix.
class RobotManagerDriveRobot : public DriveRobot {
public:
    explicit RobotManagerDriveRobot(RobotManager& manager) : manager_(manager) {}

    bool isRobotConnected() const override;
    int robotType() const override;
    bool isRover() const override;
    bool isKest() const override;

    void initializeRobotHeadingForProgram() override;
    void stopProgram() override;
    void roll(std::int64_t heading, std::int64_t magnitude, bool reverse) override;
    void rcDrive(std::int64_t speed, std::int64_t rotationRate) override;
    void stopWithCustomDeceleration(double rate) override;
    void setMainLED(const QColor& color, bool isUserColor) override;
    std::optional<QColor> mainLight() const override;

    void startCalibration() override;
    void endCalibration() override;
    void updateCalibrationHeading(std::int64_t heading) override;
    void playKestAimAnimation(bool looping) override;
    void pauseLedMatrix() override;
    void resetLedMatrix() override;

    void setAutoAimDelegate(RobotAutoAimDelegate* delegate) override;
    void autoAimRobot() override;

private:
    // Not owned: the manager has to outlive this object.
    RobotManager& manager_;
};

}  // namespace kuldar
