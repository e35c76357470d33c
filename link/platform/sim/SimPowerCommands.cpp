/*
 * Simulates the battery and charger and answers the power commands about them. Voltage and
 * charging flag are the only battery data stored; the states and the percentage are derived from
 * them at each request, so replies cannot disagree with one another. The setters compare the
 * derived states before and after a change and send the notifications that are switched on. The
 * installed handlers point back into this object, which must therefore stay at its address for as
 * long as they can be called.
 */
#include "link/platform/sim/SimPowerCommands.h"

#include "link/platform/sim/SimRobot.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace kuldar {

namespace {

constexpr uint8_t kPower = 0x13;
constexpr uint8_t kEnterDeepSleep = 0, kGetVoltage = 3, kGetBatteryState = 4, kEnableBatteryNotify = 5,
                  kBatteryChanged = 6, kForceRefresh = 12, kGetPercentage = 16, kGetVoltageState = 23,
                  kEnableVoltageNotify = 27, kVoltageChanged = 28, kGetChargerState = 31, kEnableChargerNotify = 32,
                  kChargerChanged = 33, kGetVolts = 37, kGetThresholds = 38;
constexpr uint8_t kBadDataLength = 0x05;
constexpr int32_t kTX5D = 8;
constexpr float kTwoCellVoltage = 7.8F;

SimAnswer ack(std::vector<uint8_t> data = {}) { return SimAnswer{SimAnswer::kSuccess, std::move(data), {}}; }

// Appends the float's 32 bits with the highest byte first: 1.0 becomes 3F 80 00 00.
void pushFloat(std::vector<uint8_t>& bytes, float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

using Reply = std::function<SimAnswer(const SimCommand&)>;

// Checks the payload before the reply runs, so a reply installed with length 1 can read data[0]
// without a check of its own.
SimResponder::Handler withLength(std::size_t length, Reply reply) {
    return [length, reply = std::move(reply)](const SimCommand& command) -> std::optional<SimAnswer> {
        if (command.data.size() != length) return SimAnswer{kBadDataLength, {}, {}};
        return reply(command);
    };
}

// For queries without a payload. The data function runs at each command, not at installation, so
// the answer shows the current state.
SimResponder::Handler answering(std::function<std::vector<uint8_t>()> data) {
    return withLength(0, [data = std::move(data)](const SimCommand&) { return ack(data()); });
}

}  // namespace

void SimPowerCommands::install(SimRobot& robot) {
    // Version 1 robots get no handlers and robot_ stays null; the setters still work for them but
    // notify no one.
    if (robot.model().apiVersion < 2) return;
    // Must be set before the two install steps, which reach the responder through it.
    robot_ = &robot;
    // The TX-5D carries a pack of two cells.
    if (robot.model().toyType == kTX5D) voltage_ = kTwoCellVoltage;
    installQueries();
    installSwitches();
}

uint8_t SimPowerCommands::voltageState() const {
    // A voltage equal to a threshold counts as the worse state: 3.4 is critical, 3.5 and 3.6 are
    // low.
    if (voltage_ <= kCriticalThreshold) return kVoltageCritical;
    return voltage_ <= kLowThreshold ? kVoltageLow : kVoltageOk;
}

uint8_t SimPowerCommands::batteryState() const {
    // Charging hides the level, so a critical battery on its charger reports 1 here while
    // voltageState() still gives 2.
    if (charging_) return kBatteryCharging;
    switch (voltageState()) {
    case kVoltageCritical: return kBatteryCritical;
    case kVoltageLow: return kBatteryLow;
    default: return kBatteryOk;
    }
}

uint8_t SimPowerCommands::percentage() const {
    // The scale runs from the critical threshold, 0 percent, to the full voltage, 100 percent: 3.8
    // V is 0.4 of 0.8, so 50. Clamping keeps voltages outside that range at 0 or 100.
    const float share = (voltage_ - kCriticalThreshold) / (kFullVoltage - kCriticalThreshold);
    return static_cast<uint8_t>(std::lround(std::clamp(share, 0.0F, 1.0F) * 100.0F));
}

void SimPowerCommands::setBatteryVoltage(float volts) {
    // The states are derived from voltage_, so they have to be read before it is overwritten.
    const uint8_t battery = batteryState(), voltage = voltageState(), charger = chargerState();
    voltage_ = volts;
    reportChanges(battery, voltage, charger);
}

void SimPowerCommands::setCharging(bool charging) {
    // Charging leaves the voltage state alone, so this can lead to a battery and a charger
    // notification at most.
    const uint8_t battery = batteryState(), voltage = voltageState(), charger = chargerState();
    charging_ = charging;
    // Put on its charger, a robot in deep sleep wakes.
    if (charging && robot_ != nullptr) robot_->wakeFromDeepSleep();
    reportChanges(battery, voltage, charger);
}

void SimPowerCommands::reportChanges(uint8_t batteryBefore, uint8_t voltageBefore, uint8_t chargerBefore) {
    if (robot_ == nullptr) return;
    // The battery and voltage states are compared separately. Falling from 3.9 V to 3.5 V changes
    // both, 3 to 4 and 0 to 1; while charging, the battery state stays 1 and only the voltage
    // notification can go out. A change within one state, such as 3.9 to 3.8, sends nothing.
    if (batteryNotify_ && batteryState() != batteryBefore) robot_->sendAsync(kPower, kBatteryChanged, {batteryState()});
    if (voltageNotify_ && voltageState() != voltageBefore) robot_->sendAsync(kPower, kVoltageChanged, {voltageState()});
    if (chargerNotify_ && chargerState() != chargerBefore) robot_->sendAsync(kPower, kChargerChanged, {chargerState()});
}

void SimPowerCommands::installQueries() {
    SimResponder& responder = robot_->responder();
    responder.add(kPower, kGetVoltage, answering([this] {
        // The clamp keeps the rounded value within 16 bits, 655.35 V being 65535. The high byte
        // goes first: 3.9 V is 390, sent as 01 86.
        const auto hundredths = static_cast<uint16_t>(std::lround(std::clamp(voltage_, 0.0F, 655.35F) * 100.0F));
        return std::vector<uint8_t>{static_cast<uint8_t>(hundredths >> 8), static_cast<uint8_t>(hundredths)};
    }));
    responder.add(kPower, kGetBatteryState, answering([this] { return std::vector<uint8_t>{batteryState()}; }));
    responder.add(kPower, kGetVoltageState, answering([this] { return std::vector<uint8_t>{voltageState()}; }));
    responder.add(kPower, kGetChargerState, answering([this] { return std::vector<uint8_t>{chargerState()}; }));
    responder.add(kPower, kGetPercentage, answering([this] { return std::vector<uint8_t>{percentage()}; }));
    responder.add(kPower, kGetThresholds, answering([] {
        std::vector<uint8_t> data;
        // Twelve bytes in this order: critical, low, hysteresis, four for each float.
        for (const float threshold : {kCriticalThreshold, kLowThreshold, kHysteresis}) pushFloat(data, threshold);
        return data;
    }));
    // Every reading type reads the same battery.
    responder.add(kPower, kGetVolts, withLength(1, [this](const SimCommand&) {
        std::vector<uint8_t> data;
        pushFloat(data, voltage_);
        return ack(std::move(data));
    }));
}

void SimPowerCommands::installSwitches() {
    SimResponder& responder = robot_->responder();
    // The handler keeps a reference to the member flag itself, so the command takes effect in
    // reportChanges() directly. Any nonzero byte switches on; switching on sends no notification
    // of the present state.
    const auto enable = [](bool& flag) {
        return withLength(1, [&flag](const SimCommand& command) {
            flag = command.data[0] != 0;
            return ack();
        });
    };
    responder.add(kPower, kEnableBatteryNotify, enable(batteryNotify_));
    responder.add(kPower, kEnableVoltageNotify, enable(voltageNotify_));
    responder.add(kPower, kEnableChargerNotify, enable(chargerNotify_));
    // Acknowledging is enough, as the queries read the current values anyway.
    responder.add(kPower, kForceRefresh, withLength(0, [](const SimCommand&) { return ack(); }));
    SimRobot* r = robot_;
    // The robot answers, then switches itself off after the seconds asked for.
    responder.add(kPower, kEnterDeepSleep, withLength(1, [r](const SimCommand& command) {
        SimAnswer answer = ack();
        // Passed along with the answer instead of being called here, so that the acknowledgement
        // goes out while the robot is still awake. The single data byte allows 0 to 255 seconds.
        answer.afterSent = [r, seconds = std::chrono::seconds(command.data[0])] { r->enterDeepSleep(seconds); };
        return answer;
    }));
}

}  // namespace kuldar
