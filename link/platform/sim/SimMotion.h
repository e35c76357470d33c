#pragma once

#include "link/platform/MainQueue.h"
#include "link/platform/sim/SimTimers.h"

#include <functional>
#include <optional>

namespace kuldar {

// Where a simulated robot is and how it moves, at one moment of the main queue's time. The heading
// is in degrees, clockwise, 0 being the direction the robot faced at its last yaw reset. The
// position is in metres on the floor as the robot found it: y along the direction it first faced,
// x to the right of it.
struct SimPose {
    double x = 0;
    double y = 0;
    double heading = 0;   // 0 to below 360
    double speed = 0;     // metres per second along the heading; negative backwards
    double yawRate = 0;   // degrees per second, clockwise
};

// A simple motion model for the simulated robots: the robot keeps its speed and turn rate until
// the next drive command, and its position follows over virtual time. A drive that ends by itself
// (after a time or a distance) reports how it ended; a newer drive or a stop cuts it short.
class SimMotion {
public:
    // The fastest the model drives (speed byte 255, normalized 127) and turns.
    static constexpr double kFullSpeed = 1.0;
    static constexpr double kFullYawRate = 360.0;
    // Distance between the wheels, for the turn rate of differential drives.
    static constexpr double kTrackWidth = 0.1;

    using End = std::function<void(bool reachedItsEnd)>;

    SimMotion() = default;
    SimMotion(const SimMotion&) = delete;
    SimMotion& operator=(const SimMotion&) = delete;

    SimPose pose() const;
    bool isMoving() const { return speed_ != 0 || yawRate_ != 0; }

    // Turns to the heading at once and keeps driving at the speed.
    void driveAtHeading(double speed, double heading);
    // Wheel speeds in metres per second; the robot turns towards the slower wheel.
    void driveWheels(double left, double right);
    void driveTurning(double speed, double yawRate);
    // Drives at the heading for the time, stops, then calls end with true.
    void driveFor(double speed, double heading, MainQueue::Duration time, End end);
    void stop();
    // The current heading becomes 0.
    void resetYaw();
    // Told after every change of speed, turn rate or heading (a drive, a stop, a yaw reset); in
    // between, the pose changes only while the robot moves.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    SimPose floorPose() const;
    // Brings the pose up to now, so that a change starts from there.
    void settle();
    // The floor's heading, not the robot's.
    void start(double speed, double floorHeading, double yawRate);
    void cutShort();

    SimPose settled_;  // heading on the floor
    double yawZero_ = 0;  // the floor's heading of the robot's heading 0
    double speed_ = 0;
    double yawRate_ = 0;
    std::optional<MainQueue::TimePoint> since_;
    End end_;
    std::function<void()> onChange_;
    SimTimers timers_;
};

}  // namespace kuldar
