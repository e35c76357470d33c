#include "app/drive/DriveCommands.h"

#include "app/drive/DriveRobot.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace kuldar {

namespace {

constexpr double roverRange = 127;

// Halves to even, as the robot's requests are rounded when deciding whether they move it.
double roundedToEven(double value) { return std::nearbyint(value); }
std::int64_t truncated(double value) { return static_cast<std::int64_t>(std::trunc(value)); }
double sign(double value) { return std::signbit(value) ? -1.0 : 1.0; }

struct RoverFactors {
    double speed;
    double rotation;
};

RoverFactors roverFactors(bool boosted, bool slowed) {
    if (boosted && !slowed) return {1.0, 1.0};
    if (slowed && !boosted) return {0.25, 0.3};
    return {0.7, 0.7};
}

}  // namespace

double DriveCommands::zunoSpeed(double speed) {
    if (speed == 0) return 0;
    const double lifted = speed > 0 ? (speed + 126) * 0.67 : (speed - 126) * 0.67;
    return std::round(static_cast<float>(lifted));
}

void DriveCommands::joystickChanged(QPointF position, double magnitude, double angle, double speedSlider) {
    if (robot_.isRover()) {
        const double x = position.x();
        const double y = position.y();
        // The slider limits how fast the rover goes, never how fast it turns.
        sendRcDrive(sign(y) * y * y * speedSlider * roverRange, sign(x) * x * x * -roverRange);
    } else {
        rollWithSpeed(magnitude, angle);
    }
}

void DriveCommands::rollWithSpeed(double speed, double heading) {
    lastDriveHeading_ = heading;
    if (robot_.robotType() == zunoType) speed = zunoSpeed(speed);
    robot_.roll(truncated(heading), truncated(speed), isReversing_);
    isActivelyDriving_ = roundedToEven(speed) != 0;
}

void DriveCommands::sendRcDrive(double speed, double rotationRate) {
    if (roundedToEven(speed) == 0 && roundedToEven(rotationRate) == 0) {
        robot_.stopWithCustomDeceleration(roverDeceleration);
        isActivelyDriving_ = false;
        return;
    }
    robot_.rcDrive(truncated(speed), truncated(rotationRate));
    isActivelyDriving_ = true;
}

void DriveCommands::keyboardRoll(double heading, double speedSlider, bool boosted, bool slowed) {
    if (!robot_.isRover()) {
        rollWithSpeed(speedSlider * 255, heading);
        return;
    }
    const RoverFactors factors = roverFactors(boosted, slowed);
    const double rounded = roundedToEven(heading);
    double speed = 0;
    if (rounded < 90 || rounded > 270)
        speed = roverRange * speedSlider * factors.speed;
    else if (rounded >= 91 && rounded <= 269)
        speed = -roverRange * speedSlider * factors.speed;
    const double rotation = factors.rotation * std::sin(heading * std::numbers::pi / 180) * speedSlider * -roverRange;
    // Sent as it is: the keyboard's rover drive never becomes the stop. A spin in place counts
    // as driving too, so that leaving the screen while a or d is held stops the rover.
    robot_.rcDrive(truncated(speed), truncated(rotation));
    isActivelyDriving_ = roundedToEven(speed) != 0 || roundedToEven(rotation) != 0;
}

void DriveCommands::sendStop(double heading) {
    if (robot_.isRover())
        robot_.stopWithCustomDeceleration(roverDeceleration);
    else
        rollWithSpeed(0, heading);
    isActivelyDriving_ = false;
}

}  // namespace kuldar
