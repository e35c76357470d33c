/*
 * Keeps the protection state of one toy type and offers it in two ways. Commands from the
 * application read the state, re-enable the eFuse and switch notices on or off; the fault switches
 * change the state and send the matching notice through the robot. Install has to come first,
 * since until then the fault switches have no robot to send through. On other toy types install
 * does nothing, so the switches still record their state but stay silent.
 */
#include "link/platform/sim/SimRoverProtections.h"

#include "link/platform/sim/SimRobot.h"

#include <bit>
#include <functional>

namespace kuldar {

namespace {

constexpr int32_t kQvx = 15;
constexpr uint8_t kPower = 0x13, kDrive = 0x16, kSensor = 0x18;
constexpr uint8_t kEfuseStatus = 40, kEfuseTripped = 41, kEnableEfuse = 42;
constexpr uint8_t kEnableStallNotify = 37, kStalled = 38, kEnableFaultNotify = 39, kFaulted = 40, kFaultState = 41;
constexpr uint8_t kThermalStatus = 75, kEnableThermalNotify = 76, kThermalChanged = 77;
constexpr uint8_t kBadDataLength = 0x05;
constexpr uint8_t kRoverEfuse = 0;
// Cool, warm and hot motors, in degrees Celsius.
constexpr float kTemperatures[] = {25.0F, 70.0F, 95.0F};

// Sends the float's bit pattern most significant byte first: 25.0F is 0x41C80000 and goes out as
// 41 C8 00 00.
void putFloat(std::vector<uint8_t>& bytes, float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

// Checks the length before the reply runs, so a reply may index the data up to that length without
// a check of its own.
SimResponder::Handler withLength(std::size_t length, std::function<std::vector<uint8_t>(const SimCommand&)> reply) {
    return [length, reply = std::move(reply)](const SimCommand& command) -> std::optional<SimAnswer> {
        if (command.data.size() != length) return SimAnswer{kBadDataLength, {}, {}};
        return SimAnswer{SimAnswer::kSuccess, reply(command), {}};
    };
}

// The handler keeps a reference, so the flag must outlive its place in the responder. Any byte
// other than zero switches the notice on.
SimResponder::Handler switching(bool& flag) {
    return withLength(1, [&flag](const SimCommand& command) {
        flag = command.data[0] != 0;
        return std::vector<uint8_t>{};
    });
}

}  // namespace

void SimRoverProtections::install(SimRobot& robot) {
    if (robot.model().toyType != kQvx) return;
    robot_ = &robot;
    SimResponder& responder = robot.responder();
    // The single data byte has to be there but its value is not looked at.
    responder.add(kPower, kEfuseStatus, withLength(1, [this](const SimCommand&) {
        return std::vector<uint8_t>{static_cast<uint8_t>(efuseTripped_ ? 1 : 0)};
    }));
    responder.add(kPower, kEnableEfuse, withLength(1, [this](const SimCommand&) {
        efuseTripped_ = false;
        return std::vector<uint8_t>{};
    }));
    responder.add(kSensor, kEnableThermalNotify, switching(thermalNotify_));
    responder.add(kSensor, kThermalStatus, withLength(0, [this](const SimCommand&) { return thermalRecord(); }));
    responder.add(kDrive, kEnableFaultNotify, switching(motorFaultNotify_));
    responder.add(kDrive, kFaultState, withLength(0, [this](const SimCommand&) {
        return std::vector<uint8_t>{static_cast<uint8_t>(motorFault_ ? 1 : 0)};
    }));
    responder.add(kDrive, kEnableStallNotify, switching(stallNotify_));
}

// The eFuse notice is always on: it is the one protection the rover reports unasked.
void SimRoverProtections::tripEfuse() {
    efuseTripped_ = true;
    if (robot_) robot_->sendAsync(kPower, kEfuseTripped, {kRoverEfuse});
}

void SimRoverProtections::setMotorThermalStatus(uint8_t leftStatus, uint8_t rightStatus) {
    leftThermal_ = leftStatus;
    rightThermal_ = rightStatus;
    if (robot_ && thermalNotify_) robot_->sendAsync(kSensor, kThermalChanged, thermalRecord());
}

void SimRoverProtections::raiseMotorFault() {
    // The state is kept even when the notice is off, so a later kFaultState question still answers
    // 1.
    motorFault_ = true;
    if (robot_ && motorFaultNotify_) robot_->sendAsync(kDrive, kFaulted, {1});
}

void SimRoverProtections::stallMotor(uint8_t motorIndex) {
    // Nothing is stored here: a stall raised while its notice is off leaves no trace.
    if (robot_ && stallNotify_) robot_->sendAsync(kDrive, kStalled, {motorIndex, 1});
}

// Each motor's temperature, then its status.
std::vector<uint8_t> SimRoverProtections::thermalRecord() const {
    std::vector<uint8_t> record;
    // A status above 2 takes the hot temperature, while the status byte itself goes out unchanged.
    // The record is ten bytes, five for each motor.
    putFloat(record, kTemperatures[leftThermal_ < 3 ? leftThermal_ : 2]);
    record.push_back(leftThermal_);
    putFloat(record, kTemperatures[rightThermal_ < 3 ? rightThermal_ : 2]);
    record.push_back(rightThermal_);
    return record;
}

}  // namespace kuldar
