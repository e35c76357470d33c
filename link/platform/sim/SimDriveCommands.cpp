/*
 * Turns drive payloads into calls on the robot's SimMotion. install() registers handlers with the
 * robot's responder; in them withLength() checks the payload size, a Fields reader takes the bytes
 * in order, and the action converts them to speeds, headings or times. Timed and distance drives
 * also give SimMotion a callback that later sends the closing message. Nothing is stored here: the
 * handlers hold plain pointers to the robot or its motion, so the robot must outlive them.
 */
#include "link/platform/sim/SimDriveCommands.h"

#include "link/platform/sim/SimRobot.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace kuldar {

namespace {

constexpr uint8_t kDrive = 0x16;
constexpr uint8_t kRawMotors = 1, kResetYaw = 6, kDriveWithHeading = 7, kStabilization = 12, kTank = 51, kRc = 53,
                  kStopCustom = 62, kRobotHasStopped = 63, kStopDefault = 66, kDistanceAtYaw = 73, kTimeAtYaw = 76,
                  kEndOfTimedDrive = 77, kEndOfDistanceDrive = 78;
constexpr uint8_t kBadDataLength = 0x05;
constexpr uint8_t kReverseFlag = 0x01;
constexpr uint8_t kModeForward = 1, kModeReverse = 2;

// The fields of a payload whose length has been checked.
class Fields {
public:
    explicit Fields(const std::vector<uint8_t>& data) : data_(data) {}
    // Reads are not bounds-checked: they rely on withLength() having compared the payload size
    // with what the action reads.
    uint8_t u8() { return data_[at_++]; }
    int8_t i8() { return static_cast<int8_t>(u8()); }
    uint16_t u16() {
        const uint16_t high = u8();  // its own statement: the two reads must not be reordered
        return static_cast<uint16_t>(high << 8 | u8());
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    // Takes the IEEE 754 bits most significant byte first: 3F 80 00 00 gives 0x3F800000, which is
    // 1.0.
    float f32() {
        const uint32_t high = u16();
        return std::bit_cast<float>(high << 16 | u16());
    }

private:
    const std::vector<uint8_t>& data_;
    std::size_t at_ = 0;
};

using Action = std::function<void(Fields&, const SimCommand&)>;

// The action runs only on a payload of exactly this length and cannot fail, so a wrong length
// moves nothing and a right one is acknowledged.
SimResponder::Handler withLength(std::size_t length, Action action) {
    return [length, action = std::move(action)](const SimCommand& command) -> std::optional<SimAnswer> {
        if (command.data.size() != length) return SimAnswer{kBadDataLength, {}, {}};
        Fields fields(command.data);
        action(fields, command);
        return SimAnswer{};
    };
}

double speedOfByte(uint8_t speed) { return speed / 255.0 * SimMotion::kFullSpeed; }
// Signed scale: 127 is full speed forward, -127 full speed backward, 0 standstill.
double speedOfNormalized(int8_t speed) { return speed / 127.0 * SimMotion::kFullSpeed; }

// Modes other than forward and reverse give a standing wheel, whatever the duty cycle.
double wheelSpeed(uint8_t mode, uint8_t dutyCycle) {
    if (mode == kModeForward) return speedOfByte(dutyCycle);
    if (mode == kModeReverse) return -speedOfByte(dutyCycle);
    return 0;
}

MainQueue::Duration durationOf(double seconds) {
    // NaN, infinity, zero and negative times become zero. The cap of a million seconds below keeps
    // a huge float from overflowing the cast to clock ticks.
    if (!std::isfinite(seconds) || seconds <= 0) return MainQueue::Duration::zero();
    return std::chrono::duration_cast<MainQueue::Duration>(std::chrono::duration<double>(std::min(seconds, 1e6)));
}

// What a drive that ends by itself reports: one success byte, to the processor that took it.
SimMotion::End reportEnd(SimRobot* robot, uint8_t message, uint8_t processor) {
    // Message id and processor are copied, because the command that brought them may be gone when
    // the drive ends.
    return [robot, message, processor](bool reached) { robot->sendAsync(kDrive, message, {reached ? uint8_t{1} : uint8_t{0}}, processor); };
}

void installDrives(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    SimMotion* motion = &robot.motion();
    // Speed, two heading bytes, flags: 80 00 5A 01 is about half speed at heading 90, negated
    // because bit 0 of the flags is set. The other flag bits are ignored.
    responder.add(kDrive, kDriveWithHeading, withLength(4, [motion](Fields& f, const SimCommand&) {
        const double speed = speedOfByte(f.u8());
        const double heading = f.u16();
        motion->driveAtHeading((f.u8() & kReverseFlag) ? -speed : speed, heading);
    }));
    responder.add(kDrive, kRawMotors, withLength(4, [motion](Fields& f, const SimCommand&) {
        const double left = wheelSpeed(f.u8(), f.u8());
        motion->driveWheels(left, wheelSpeed(f.u8(), f.u8()));
    }));
    responder.add(kDrive, kTank, withLength(2, [motion](Fields& f, const SimCommand&) {
        // The left byte is read in a statement of its own, since two reads among the arguments of
        // one call could happen in either order.
        const double left = speedOfNormalized(f.i8());
        motion->driveWheels(left, speedOfNormalized(f.i8()));
    }));
    responder.add(kDrive, kRc, withLength(3, [motion](Fields& f, const SimCommand&) {
        // The yaw byte comes first in the payload, though driveTurning() takes it second.
        const double yawRate = f.i8() / 127.0 * SimMotion::kFullYawRate;
        motion->driveTurning(speedOfNormalized(f.i8()), yawRate);
    }));
    responder.add(kDrive, kResetYaw, withLength(0, [motion](Fields&, const SimCommand&) { motion->resetYaw(); }));
    // Acknowledged without effect: the simulated motion has no stabilization to switch.
    responder.add(kDrive, kStabilization, withLength(1, [](Fields&, const SimCommand&) {}));
}

void installDrivesThatEnd(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    SimRobot* r = &robot;
    responder.add(kDrive, kTimeAtYaw, withLength(7, [r](Fields& f, const SimCommand& command) {
        // Signed here, unlike the heading drive's: FF A6 is -90.
        const double heading = f.i16();
        const double speed = speedOfNormalized(f.i8());
        r->motion().driveFor(speed, heading, durationOf(f.f32()), reportEnd(r, kEndOfTimedDrive, command.processor));
    }));
    responder.add(kDrive, kDistanceAtYaw, withLength(7, [r](Fields& f, const SimCommand& command) {
        const double heading = f.i16();
        const double speed = speedOfNormalized(f.i8());
        const double distance = f.f32();
        // Distance 30 at speed 60 takes 0.5 seconds. The absolute value leaves the direction to
        // the sign of the speed, and speed 0 is caught before the division.
        const auto time = speed == 0 ? MainQueue::Duration::zero() : durationOf(std::abs(distance / speed));
        r->motion().driveFor(speed, heading, time, reportEnd(r, kEndOfDistanceDrive, command.processor));
    }));
}

void installStops(SimRobot& robot) {
    SimRobot* r = &robot;
    auto stop = [r](Fields&, const SimCommand& command) {
        r->motion().stop();
        r->sendAsync(kDrive, kRobotHasStopped, {}, command.processor);
    };
    robot.responder().add(kDrive, kStopDefault, withLength(0, stop));
    // The four payload bytes are required but not used: this stop acts like the default one.
    robot.responder().add(kDrive, kStopCustom, withLength(4, stop));
}

}  // namespace

void SimDriveCommands::install(SimRobot& robot) {
    if (robot.model().apiVersion < 2) return;
    installDrives(robot);
    installDrivesThatEnd(robot);
    installStops(robot);
}

}  // namespace kuldar
