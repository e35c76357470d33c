/*
 * Answers the core device's commands of a version 1 robot from a small model of its name, battery
 * and charger. Handlers read and change the same fields as the test setters, so a value set on
 * either side shows on the other. Changes of voltage or charging go through one comparison of the
 * power state before and after, which decides whether a message is sent. Before installation there
 * is no robot, and the methods fall back to defaults or send nothing.
 */
#include "link/platform/sim/SimV1CoreCommands.h"

#include "link/platform/sim/SimRobot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace kuldar {

namespace {

constexpr uint8_t kCore = 0x00;
constexpr uint8_t kSetBluetoothName = 16, kGetBluetoothInfo = 17, kGetPowerState = 32, kEnableBatteryNotify = 33,
                  kSetInactivityTimeout = 37, kGetChargerState = 38, kGetFactoryConfigBlockCrc = 39;
// Messages: the version 1 codec sends only the id.
constexpr uint8_t kAsync = 0xFF;
constexpr uint8_t kBatteryStateChanged = 1, kWillSleep = 5, kDidSleep = 20;
constexpr uint8_t kBadDataLength = 0x05;
constexpr uint8_t kPowerRecordVersion = 1;
constexpr int32_t kTX4 = 1, kTROVPlus = 5, kKuldar = 7;
constexpr float kTwoCellVoltage = 7.8F;
constexpr std::size_t kShortNameField = 16, kLongNameField = 48, kAddressLength = 12, kShortPayload = 32,
                      kLongPayload = 64;

SimAnswer ack(std::vector<uint8_t> data = {}) { return SimAnswer{SimAnswer::kSuccess, std::move(data), {}}; }

void push16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
}

using Reply = std::function<SimAnswer(const SimCommand&)>;

// Checks the length before the reply runs, so a reply may index the data up to that length without
// a check of its own.
SimResponder::Handler withLength(std::size_t length, Reply reply) {
    return [length, reply = std::move(reply)](const SimCommand& command) -> std::optional<SimAnswer> {
        if (command.data.size() != length) return SimAnswer{kBadDataLength, {}, {}};
        return reply(command);
    };
}

}  // namespace

void SimV1CoreCommands::install(SimRobot& robot) {
    if (robot.model().apiVersion != 1) return;
    robot_ = &robot;
    // The TX-4, the TROV+ and the classic ball robot carry a pack of two cells.
    const int32_t type = robot.model().toyType;
    // This replaces a voltage set before installation on these three types; other types keep
    // theirs.
    if (type == kTX4 || type == kTROVPlus || type == kKuldar) voltage_ = kTwoCellVoltage;
    installInformation();
    installPower();
}

std::string SimV1CoreCommands::bluetoothName() const {
    if (bluetoothName_) return *bluetoothName_;
    return robot_ ? robot_->name() : std::string();
}

std::string SimV1CoreCommands::bluetoothAddress() const {
    return robot_ ? robot_->macAddress() : std::string(kAddressLength, '0');
}

void SimV1CoreCommands::installInformation() {
    SimResponder& responder = robot_->responder();
    // The name up to its 0 byte, or the whole payload when it has none; no payload is refused.
    responder.add(kCore, kSetBluetoothName, [this](const SimCommand& command) -> std::optional<SimAnswer> {
        if (command.data.empty()) return SimAnswer{kBadDataLength, {}, {}};
        const auto end = std::find(command.data.begin(), command.data.end(), uint8_t{0});
        // A payload that starts with 0 sets an empty name, which still counts as set:
        // bluetoothName() then returns it and not the robot's own.
        bluetoothName_ = std::string(command.data.begin(), end);
        return ack();
    });
    // 32 bytes for a name of up to 16 bytes, 64 for one of up to 48 (longer names are cut); the
    // last bytes after the address stay 0.
    responder.add(kCore, kGetBluetoothInfo, withLength(0, [this](const SimCommand&) {
        const std::string name = bluetoothName();
        const bool isShort = name.size() <= kShortNameField;
        const std::size_t field = isShort ? kShortNameField : kLongNameField;
        // The address follows the name field directly: 16 + 12 of 32 bytes, or 48 + 12 of 64,
        // which leaves four zeros. A name of exactly 16 bytes fills its field with no 0 after it.
        std::vector<uint8_t> data(isShort ? kShortPayload : kLongPayload, 0);
        std::copy_n(name.begin(), std::min(name.size(), field), data.begin());
        const std::string address = bluetoothAddress();
        std::copy(address.begin(), address.end(), data.begin() + static_cast<std::ptrdiff_t>(field));
        return ack(std::move(data));
    }));
    responder.add(kCore, kSetInactivityTimeout, withLength(2, [this](const SimCommand& command) {
        // High byte first: 02 58 gives 600.
        inactivityTimeout_ = static_cast<uint16_t>(command.data[0] << 8 | command.data[1]);
        return ack();
    }));
    const int32_t type = robot_->model().toyType;
    if (type == kTX4 || type == kTROVPlus) {
        responder.add(kCore, kGetFactoryConfigBlockCrc, withLength(0, [this](const SimCommand&) {
            return ack({static_cast<uint8_t>(crc_ >> 24), static_cast<uint8_t>(crc_ >> 16),
                        static_cast<uint8_t>(crc_ >> 8), static_cast<uint8_t>(crc_)});
        }));
    }
}

void SimV1CoreCommands::installPower() {
    SimResponder& responder = robot_->responder();
    responder.add(kCore, kGetPowerState, withLength(0, [this](const SimCommand&) {
        std::vector<uint8_t> data{kPowerRecordVersion, powerState()};
        // Hundredths of a volt, so 7.8 V is sent as 780 (03 0C). The upper bound of 655.35 V is
        // the largest that fits 16 bits.
        push16(data, static_cast<uint16_t>(std::lround(std::clamp(voltage_, 0.0F, 655.35F) * 100.0F)));
        push16(data, charges_);
        push16(data, timeSinceLastCharge());
        return ack(std::move(data));
    }));
    responder.add(kCore, kEnableBatteryNotify, withLength(1, [this](const SimCommand& command) {
        batteryNotify_ = command.data[0] != 0;
        return ack();
    }));
    responder.add(kCore, kGetChargerState, withLength(0, [this](const SimCommand&) { return ack({chargerState()}); }));
}

// Charging hides the voltage. Both thresholds belong to the lower state: exactly 3.4 V is critical
// and exactly 3.6 V is low.
uint8_t SimV1CoreCommands::powerState() const {
    if (charging_) return kPowerCharging;
    if (voltage_ <= kCriticalThreshold) return kPowerCritical;
    return voltage_ <= kLowThreshold ? kPowerLow : kPowerOk;
}

uint16_t SimV1CoreCommands::timeSinceLastCharge() const {
    // chargeEnded_ keeps the end of the previous charge while a new one runs, so charging_ has to
    // be tested as well.
    if (charging_ || !chargeEnded_ || !MainQueue::isInstalled()) return 0;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(MainQueue::shared().now() - *chargeEnded_);
    return static_cast<uint16_t>(std::clamp<int64_t>(seconds.count(), 0, 0xFFFF));
}

void SimV1CoreCommands::setBatteryVoltage(float volts) {
    // Taken before the change so that a crossing can be seen: from 3.9 V to 3.5 V goes from ok to
    // low and is reported, from 3.9 V to 3.8 V is not.
    const uint8_t before = powerState();
    voltage_ = volts;
    reportPowerState(before);
}

void SimV1CoreCommands::setCharging(bool charging) {
    // Setting the same state again must neither count another charge nor move the end of the last
    // one.
    if (charging == charging_) return;
    const uint8_t before = powerState();
    charging_ = charging;
    if (charging) {
        // The count stays at 65535 and does not wrap to 0.
        charges_ = static_cast<uint16_t>(charges_ == 0xFFFF ? charges_ : charges_ + 1);
    } else if (MainQueue::isInstalled()) {
        chargeEnded_ = MainQueue::shared().now();
    }
    reportPowerState(before);
}

// A change that happens while notification is off is dropped, and switching it on later does not
// send it.
void SimV1CoreCommands::reportPowerState(uint8_t before) {
    if (robot_ != nullptr && batteryNotify_ && powerState() != before)
        robot_->sendAsync(kAsync, kBatteryStateChanged, {powerState()});
}

void SimV1CoreCommands::fallAsleep() {
    if (robot_ == nullptr) return;
    // Both messages are sent before the robot is marked asleep; keep that order.
    robot_->sendAsync(kAsync, kWillSleep, {});
    robot_->sendAsync(kAsync, kDidSleep, {});
    robot_->setAwake(false);
}

}  // namespace kuldar
