#pragma once

#include <QPointF>

namespace kuldar {

class DriveRobot;

// Turns the driving screen's inputs into the robot's requests, with the rounding each model
// needs: rolls with heading and speed for the rolling robots, speed and rotation rate for the
// rover, and stops. It remembers whether the last request asked the robot to move, so that
// leaving the screen stops a robot that drives and leaves an idle one alone.
class DriveCommands {
public:
    // The rover's stop.
    static constexpr double roverDeceleration = 8.0;
    static constexpr int zunoType = 8;

    explicit DriveCommands(DriveRobot& robot) : robot_(robot) {}

    // The round joystick: on the rover its place (x right, y up, in travel radii) with the
    // speed slider's value; on the other robots its magnitude (already scaled) and angle.
    void joystickChanged(QPointF normalizedPosition, double magnitude, double angle, double speedSlider);
    // Rolls at `heading` (degrees) and `speed` (0 to 255), lifted above the Zuno's dead band.
    void rollWithSpeed(double speed, double heading);
    // The rover: a stop when both round to 0, else speed and rotation cut toward zero.
    void sendRcDrive(double speed, double rotationRate);
    // A tick of keyboard driving at `heading`, with the speed slider's value and the keyboard's
    // shift (boost) and control (slow) state.
    void keyboardRoll(double heading, double speedSlider, bool boosted, bool slowed);
    // The rover's custom stop, or a roll of speed 0 at `heading`.
    void sendStop(double heading);

    bool isActivelyDriving() const { return isActivelyDriving_; }
    double lastDriveHeading() const { return lastDriveHeading_; }
    void setLastDriveHeading(double heading) { lastDriveHeading_ = heading; }
    bool isReversing() const { return isReversing_; }
    void toggleReversing() { isReversing_ = !isReversing_; }

    // The Zuno's speed for a requested one: 0 stays 0, others are moved out of its dead band.
    static double zunoSpeed(double speed);

private:
    DriveRobot& robot_;
    bool isActivelyDriving_ = false;
    bool isReversing_ = false;
    double lastDriveHeading_ = 0;
};

}  // namespace kuldar
