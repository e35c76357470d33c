/*
 * Computes a simulated robot's pose on demand instead of stepping it. The last settled pose, the
 * time it was taken and the constant speed and turn rate since then are enough to work out the
 * present one. Each drive command first ends a pending timed drive, then settles the pose, and
 * only then changes the rates. Headings are kept relative to the floor and converted to the
 * robot's own zero at the public edge.
 */
#include "link/platform/sim/SimMotion.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace kuldar {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double normalizedHeading(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    const double heading = std::fmod(degrees, 360.0);
    return heading < 0 ? heading + 360.0 : heading;
}

// Where constant speed and turn rate take the pose in the time.
SimPose advanced(SimPose pose, double speed, double yawRate, double seconds) {
    const double start = radians(pose.heading);
    const double turn = radians(yawRate) * seconds;
    // Without a turn the radius below would divide by zero, so the path is a straight line.
    if (std::abs(turn) < 1e-12) {
        pose.x += speed * seconds * std::sin(start);
        pose.y += speed * seconds * std::cos(start);
    } else {
        // The radius is signed, which makes left turns and backward driving work unchanged. From
        // heading 0 at 1 m/s and 90 degrees per second, one second gives a radius of 0.637 and
        // moves x and y by 0.637 each. At speed 0 the robot spins in place.
        const double radius = speed * seconds / turn;
        pose.x += radius * (std::cos(start) - std::cos(start + turn));
        pose.y += radius * (std::sin(start + turn) - std::sin(start));
    }
    pose.heading = normalizedHeading(pose.heading + yawRate * seconds);
    return pose;
}

double secondsBetween(MainQueue::TimePoint from, MainQueue::TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

SimPose SimMotion::floorPose() const {
    // A standing robot's settled pose is already current, however long ago it was taken.
    if (!isMoving() || !since_) return settled_;
    return advanced(settled_, speed_, yawRate_, secondsBetween(*since_, MainQueue::shared().now()));
}

SimPose SimMotion::pose() const {
    SimPose pose = floorPose();
    pose.heading = normalizedHeading(pose.heading - yawZero_);
    pose.speed = speed_;
    pose.yawRate = yawRate_;
    return pose;
}

void SimMotion::settle() {
    // The pose must be computed before since_ moves, as it covers the time elapsed from the old
    // since_.
    settled_ = floorPose();
    since_ = MainQueue::shared().now();
}

void SimMotion::start(double speed, double floorHeading, double yawRate) {
    cutShort();
    // Settling has to use the old speed and turn rate; were they replaced first, the time already
    // driven would be counted at the new ones.
    settle();
    settled_.heading = normalizedHeading(floorHeading);
    speed_ = speed;
    yawRate_ = yawRate;
    if (onChange_) onChange_();
}

void SimMotion::driveAtHeading(double speed, double heading) { start(speed, heading + yawZero_, 0); }

void SimMotion::driveWheels(double left, double right) {
    // The speed difference over the track width is in radians per second. Left 0.1 and right 0
    // give 1 radian, about 57.3 degrees per second clockwise, at a forward speed of 0.05.
    const double yawRate = (left - right) / kTrackWidth * 180.0 / std::numbers::pi;
    driveTurning((left + right) / 2, yawRate);
}

void SimMotion::driveTurning(double speed, double yawRate) {
    // Brings the heading up to now before it is passed on; otherwise a turning robot would jump
    // back to its last settled heading.
    settle();
    start(speed, settled_.heading, yawRate);
}

void SimMotion::driveFor(double speed, double heading, MainQueue::Duration time, End end) {
    driveAtHeading(speed, heading);
    // Stored only after the drive has started, because starting calls cutShort(), which would at
    // once report this drive as cut short.
    end_ = std::move(end);
    timers_.after(time, [this] {
        // Taken out of end_ before stop(), whose cutShort() would otherwise call it with false.
        auto end = std::move(end_);
        end_ = nullptr;
        stop();
        if (end) end(true);
    });
}

void SimMotion::stop() { driveTurning(0, 0); }

void SimMotion::resetYaw() {
    // Only the zero moves: position, speed and a pending timed drive carry on.
    settle();
    yawZero_ = settled_.heading;
    if (onChange_) onChange_();
}

void SimMotion::cutShort() {
    timers_.cancelAll();
    if (auto end = std::move(end_)) {
        // Cleared before the call, so a callback that starts another drive is not called a second
        // time.
        end_ = nullptr;
        end(false);
    }
}

}  // namespace kuldar
