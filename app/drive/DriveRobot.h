#pragma once

#include <QColor>

#include <cstdint>
#include <optional>

namespace kuldar {

class RobotAutoAimDelegate;

// What the driving screen and its overlays ask of the connected robot: queries of its model and
// the driving, light and aiming requests. Requests made while no robot is ready are dropped (or,
// for aiming, remembered) by the robot manager, so callers never check first.
class DriveRobot {
public:
    virtual ~DriveRobot() = default;

    virtual bool isRobotConnected() const = 0;
    // The connected robot's model (RobotType), 0 when none.
    virtual int robotType() const = 0;
    virtual bool isRover() const = 0;
    virtual bool isKest() const = 0;

    virtual void initializeRobotHeadingForProgram() = 0;
    virtual void stopProgram() = 0;
    // A magnitude below 1 stops at the last heading.
    virtual void roll(std::int64_t heading, std::int64_t magnitude, bool reverse) = 0;
    virtual void rcDrive(std::int64_t speed, std::int64_t rotationRate) = 0;
    virtual void stopWithCustomDeceleration(double rate) = 0;
    virtual void setMainLED(const QColor& color, bool isUserColor) = 0;
    // The robot's main light now, as far as it is known (a program may have changed it).
    virtual std::optional<QColor> mainLight() const { return std::nullopt; }

    virtual void startCalibration() = 0;
    virtual void endCalibration() = 0;
    virtual void updateCalibrationHeading(std::int64_t heading) = 0;
    // The Kest's LED matrix while it aims.
    virtual void playKestAimAnimation(bool looping) = 0;
    virtual void pauseLedMatrix() = 0;
    virtual void resetLedMatrix() = 0;

    // Held weakly by the robot manager: clear it before the delegate goes.
    virtual void setAutoAimDelegate(RobotAutoAimDelegate* delegate) = 0;
    virtual void autoAimRobot() = 0;
};

}  // namespace kuldar
