/*
 * Answers the sensor commands of a simulated robot and sends the messages they switch on.
 * install() registers handlers with the robot's responder. The streaming handlers store masks or
 * configurations here and start a SimStream, whose ticks read that stored state again and send the
 * values of the moment. bump() stands apart from the command path: it sends to the receivers that
 * the detector handlers left behind. Motor and light readings are built once at installation and
 * answered unchanged.
 */
#include "link/platform/sim/SimSensorCommands.h"

#include "link/platform/sim/SimRobot.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>

namespace kuldar {

namespace {

constexpr uint8_t kSensor = 0x18;
constexpr uint8_t kSetMask = 0, kGetMask = 1, kMaskData = 2, kSetExtendedMask = 12, kGetExtendedMask = 13;
constexpr uint8_t kConfigureService = 57, kStartService = 58, kStopService = 59, kClearService = 60,
                  kServiceData = 61;
constexpr uint8_t kEnableGyroMax = 15, kConfigureCollision = 17, kCollision = 18, kResetLocator = 19,
                  kEnableCollision = 20, kLocatorFlags = 23, kAccelerometerThreshold = 24,
                  kEnableAccelerometerActivity = 25, kGyroThreshold = 27, kEnableGyroActivity = 28,
                  kCalibrateToNorth = 37, kNorthYaw = 38, kEnableMotorCurrent = 65, kMotorTemperature = 66,
                  kConfigureSensitivity = 71, kEnableSensitivity = 72, kSensitivityCollision = 73,
                  kThermalStatus = 75, kEnableThermal = 76;
constexpr uint8_t kInfraredReadings = 34, kRgbc = 35, kBroadcast = 39, kFollow = 40, kStopBroadcast = 41,
                  kSendBotToBot = 42, kListen = 43, kAmbientLight = 48, kStopFollow = 50, kEvade = 51,
                  kStopEvade = 52, kEnableColorNotify = 53, kCurrentColor = 55, kEnableColor = 56,
                  kEnableInfraredNotify = 62, kSendInfrared = 63;
constexpr uint8_t kBadDataLength = 0x05, kBadParameter = 0x07;
// Fifteen bytes hold five entries of three. The token in front is not counted, so a configure
// command carries at most 16 bytes.
constexpr std::size_t kMaximumConfiguration = 15, kServiceEntry = 3;  // index u16, data size u8

// What the simulated motors and light sensor read.
constexpr float kMotorTemperatureCelsius = 25.0F;
constexpr float kAmbientLightValue = 300.0F;
constexpr uint16_t kRgbcValue = 0x0100;

// Reads without a bounds check, so the length must be checked first. The bytes 01 2C give 300.
uint16_t u16At(const std::vector<uint8_t>& data, std::size_t at) {
    return static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
}

// The upper half is widened before the shift: a uint16_t would be promoted to int, and a value
// from 0x8000 up would overflow it.
uint32_t u32At(const std::vector<uint8_t>& data, std::size_t at) {
    return static_cast<uint32_t>(u16At(data, at)) << 16 | u16At(data, at + 2);
}

// Keeps the low width bytes of the value and drops the rest, so 0x0100 at width 2 gives 01 00. The
// width may be at most 8.
void putBigEndian(std::vector<uint8_t>& bytes, uint64_t value, int width) {
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void putFloat(std::vector<uint8_t>& bytes, float value) { putBigEndian(bytes, std::bit_cast<uint32_t>(value), 4); }

uint64_t milliseconds() {
    const auto now = MainQueue::shared().now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Clamps before the cast, because converting a double outside the range of int16_t is undefined.
// 10 g at 4096 per g is 40960 and becomes 32767.
int16_t signed16(double value) { return static_cast<int16_t>(std::clamp(std::round(value), -32768.0, 32767.0)); }

using Action = std::function<SimAnswer(const SimCommand&)>;

// Checks the length before the action runs, which is what lets the actions index their payload
// without checks of their own.
SimResponder::Handler withLength(std::size_t length, Action action) {
    return [length, action = std::move(action)](const SimCommand& command) -> std::optional<SimAnswer> {
        if (command.data.size() != length) return SimAnswer{kBadDataLength, {}, {}};
        return action(command);
    };
}

SimResponder::Handler acknowledging(std::size_t length) {
    return withLength(length, [](const SimCommand&) { return SimAnswer{}; });
}

SimResponder::Handler answering(std::vector<uint8_t> data) {
    return withLength(0, [data = std::move(data)](const SimCommand&) { return SimAnswer{SimAnswer::kSuccess, data, {}}; });
}

// A streaming service configuration: whole entries of services the robot has, at data sizes it knows.
bool isValidConfiguration(const std::vector<uint8_t>& data) {
    // Needs at least the token byte, since size() - 1 would wrap on an empty payload. Seven bytes
    // are a token and two entries; a token alone passes as a configuration without services.
    if ((data.size() - 1) % kServiceEntry != 0) return false;
    for (std::size_t at = 1; at < data.size(); at += kServiceEntry) {
        // The default pose is enough here: whether there is a result depends on the index and data
        // size alone. sendServices() relies on this check when it dereferences the same call.
        if (!SimSensorChannels::serviceValues({}, u16At(data, at), data[at + 2])) return false;
    }
    return true;
}

}  // namespace

void SimSensorCommands::install(SimRobot& robot) {
    // Returning before robot_ is set also keeps bump() silent on these robots.
    if (robot.model().apiVersion < 2) return;
    robot_ = &robot;
    installStreaming();
    installServices();
    installDetectors();
    installReadings();
    installInfraredAndColour();
}

// The two masks arrive in separate commands, and each restarts the one stream with both. An
// extended mask sent first is merely stored while the interval is still 0; the later standard mask
// then starts the stream with the two together.
void SimSensorCommands::installStreaming() {
    SimResponder& responder = robot_->responder();
    responder.add(kSensor, kSetMask, withLength(7, [this](const SimCommand& command) {
        // The payload 00 64 05 00 01 00 00 means every 100 ms, five packets, mask 0x00010000.
        interval_ = u16At(command.data, 0);
        packetCount_ = command.data[2];
        mask_ = u32At(command.data, 3);
        restartMaskStream(command.processor);
        return SimAnswer{};
    }));
    responder.add(kSensor, kSetExtendedMask, withLength(4, [this](const SimCommand& command) {
        extendedMask_ = u32At(command.data, 0);
        // A restart begins the packet count afresh and directs the stream to the processor of this
        // command.
        restartMaskStream(command.processor);
        return SimAnswer{};
    }));
    // Answers in the layout of the set command. The count is the configured one, not what the
    // running stream has left.
    responder.add(kSensor, kGetMask, withLength(0, [this](const SimCommand&) {
        SimAnswer answer;
        putBigEndian(answer.data, interval_, 2);
        putBigEndian(answer.data, packetCount_, 1);
        putBigEndian(answer.data, mask_, 4);
        return answer;
    }));
    responder.add(kSensor, kGetExtendedMask, withLength(0, [this](const SimCommand&) {
        SimAnswer answer;
        putBigEndian(answer.data, extendedMask_, 4);
        return answer;
    }));
}

// Interval 0 or no channel stops the stream; a packet count of 0 streams until told otherwise.
void SimSensorCommands::restartMaskStream(uint8_t processor) {
    if (interval_ == 0 || (mask_ | extendedMask_) == 0) {
        maskStream_.stop();
        return;
    }
    // start() ends the previous stream itself. The processor is copied because the command is gone
    // when the timer fires, while the masks and the pose are read at each tick.
    maskStream_.start(std::chrono::milliseconds(interval_), packetCount_, [this, processor] {
        std::vector<uint8_t> data;
        for (const float value : SimSensorChannels::maskValues(locatorPose(), mask_, extendedMask_)) putFloat(data, value);
        robot_->sendAsync(kSensor, kMaskData, std::move(data), processor);
    });
}

void SimSensorCommands::installServices() {
    SimResponder& responder = robot_->responder();
    // The length varies, so withLength() does not fit. The empty check must come before
    // isValidConfiguration(), which subtracts the token byte from the size.
    responder.add(kSensor, kConfigureService, [this](const SimCommand& command) -> std::optional<SimAnswer> {
        const auto& data = command.data;
        if (data.empty() || data.size() > 1 + kMaximumConfiguration) return SimAnswer{kBadDataLength, {}, {}};
        if (!isValidConfiguration(data)) return SimAnswer{kBadParameter, {}, {}};
        // Replaces the configuration of the same token and leaves the others. The token becomes
        // the key and is cut from the stored bytes, so entries start at offset 0. A running stream
        // picks up the change at its next tick.
        services_[command.processor].configurations[data[0]] = {data.begin() + 1, data.end()};
        return SimAnswer{};
    });
    responder.add(kSensor, kStartService, withLength(2, [this](const SimCommand& command) {
        const uint16_t period = u16At(command.data, 0);
        // Refused before the stream is touched, so one already running goes on; an interval of 0
        // for the mask stream stops it instead.
        if (period == 0) return SimAnswer{kBadParameter, {}, {}};
        const uint8_t processor = command.processor;
        // Count 0 gives the stream no end of its own. Its timer callbacks hold its address, which
        // stays valid because std::map does not move its elements when others are added.
        services_[processor].stream.start(std::chrono::milliseconds(period), 0, [this, processor] {
            sendServices(processor);
        });
        return SimAnswer{};
    }));
    // Keeps the configurations, so a later start streams them again; the clear command below drops
    // them too.
    responder.add(kSensor, kStopService, withLength(0, [this](const SimCommand& command) {
        services_[command.processor].stream.stop();
        return SimAnswer{};
    }));
    responder.add(kSensor, kClearService, withLength(0, [this](const SimCommand& command) {
        ServiceStreaming& streaming = services_[command.processor];
        streaming.stream.stop();
        streaming.configurations.clear();
        return SimAnswer{};
    }));
}

// One message per configured token; inside it the services in ascending index, as the
// application's decoder walks them.
void SimSensorCommands::sendServices(uint8_t processor) {
    for (const auto& [token, configuration] : services_[processor].configurations) {
        std::vector<std::pair<uint16_t, uint8_t>> entries;
        for (std::size_t at = 0; at + kServiceEntry <= configuration.size(); at += kServiceEntry) {
            entries.emplace_back(u16At(configuration, at), configuration[at + 2]);
        }
        // The message holds the token and the bare values, without indexes or sizes, so order
        // alone tells them apart. Service 1 at size 1 and service 6 at size 2 give 1 + 6 + 8 = 15
        // bytes, service 1 first however they were configured.
        std::sort(entries.begin(), entries.end());
        std::vector<uint8_t> data{token};
        for (const auto& [index, dataSize] : entries) {
            const auto values = SimSensorChannels::serviceValues(locatorPose(), index, dataSize);
            data.insert(data.end(), values->begin(), values->end());
        }
        robot_->sendAsync(kSensor, kServiceData, std::move(data), processor);
    }
}

// Shifts only the position; heading and speed stay as the motion has them. With the origin at (3,
// 4), a robot at (5, 4) reads (2, 0).
SimPose SimSensorCommands::locatorPose() const {
    SimPose pose = robot_->motion().pose();
    pose.x -= locatorX_;
    pose.y -= locatorY_;
    return pose;
}

void SimSensorCommands::installDetectors() {
    SimResponder& responder = robot_->responder();
    responder.add(kSensor, kConfigureCollision, withLength(6, [this](const SimCommand& command) {
        collisions_ = command.processor;
        return SimAnswer{};
    }));
    responder.add(kSensor, kEnableCollision, withLength(1, [this](const SimCommand& command) {
        // There is one receiver at a time: a later enabling replaces it, and a 0 clears it
        // whichever processor sends it.
        collisions_ = command.data[0] != 0 ? std::optional(command.processor) : std::nullopt;
        return SimAnswer{};
    }));
    responder.add(kSensor, kEnableSensitivity, withLength(1, [this](const SimCommand& command) {
        sensitivityCollisions_ = command.data[0] != 0 ? std::optional(command.processor) : std::nullopt;
        return SimAnswer{};
    }));
    responder.add(kSensor, kResetLocator, withLength(0, [this](const SimCommand&) {
        // Takes the floor position, not locatorPose(), so a second reset does not count from the
        // first origin.
        const SimPose floor = robot_->motion().pose();
        locatorX_ = floor.x;
        locatorY_ = floor.y;
        return SimAnswer{};
    }));
    // The simulated floor's north lies at the robot's heading 0.
    responder.add(kSensor, kCalibrateToNorth, withLength(0, [this](const SimCommand& command) {
        const uint8_t processor = command.processor;
        // The yaw message travels as a callback in the answer instead of being sent from within
        // the handler.
        return SimAnswer{SimAnswer::kSuccess, {}, [this, processor] {
                             robot_->sendAsync(kSensor, kNorthYaw, {0x00, 0x00}, processor);
                         }};
    }));
    // Checked for length alone: the value is not stored and changes neither the streams nor
    // bump().
    for (const uint8_t id : {kEnableGyroMax, kLocatorFlags, kEnableAccelerometerActivity, kEnableGyroActivity,
                             kEnableMotorCurrent, kEnableThermal}) {
        responder.add(kSensor, id, acknowledging(1));
    }
    for (const uint8_t id : {kAccelerometerThreshold, kGyroThreshold, kConfigureSensitivity}) {
        responder.add(kSensor, id, acknowledging(4));
    }
}

void SimSensorCommands::installReadings() {
    SimResponder& responder = robot_->responder();
    std::vector<uint8_t> temperature;
    putFloat(temperature, kMotorTemperatureCelsius);
    putFloat(temperature, kMotorTemperatureCelsius);
    // The request carries one byte, which is not read; answering() would refuse it, as it accepts
    // empty payloads only.
    responder.add(kSensor, kMotorTemperature, withLength(1, [temperature](const SimCommand&) {
        return SimAnswer{SimAnswer::kSuccess, temperature, {}};
    }));
    // Two groups of a float and a zero byte, 10 bytes in all; 25.0 is sent as 41 C8 00 00.
    std::vector<uint8_t> thermal;
    putFloat(thermal, kMotorTemperatureCelsius);
    thermal.push_back(0);
    putFloat(thermal, kMotorTemperatureCelsius);
    thermal.push_back(0);
    responder.add(kSensor, kThermalStatus, answering(thermal));
    std::vector<uint8_t> light;
    putFloat(light, kAmbientLightValue);
    responder.add(kSensor, kAmbientLight, answering(light));
    std::vector<uint8_t> rgbc;
    for (int channel = 0; channel < 4; ++channel) putBigEndian(rgbc, kRgbcValue, 2);
    responder.add(kSensor, kRgbc, answering(rgbc));
    responder.add(kSensor, kInfraredReadings, answering({0x00, 0x00, 0x00, 0x00}));
}

void SimSensorCommands::installInfraredAndColour() {
    SimResponder& responder = robot_->responder();
    for (const uint8_t id : {kBroadcast, kFollow, kEvade}) responder.add(kSensor, id, acknowledging(2));
    for (const uint8_t id : {kStopBroadcast, kStopFollow, kStopEvade, kCurrentColor}) {
        responder.add(kSensor, id, acknowledging(0));
    }
    for (const uint8_t id : {kSendBotToBot, kListen, kSendInfrared}) responder.add(kSensor, id, acknowledging(5));
    for (const uint8_t id : {kEnableColor, kEnableInfraredNotify}) responder.add(kSensor, id, acknowledging(1));
    responder.add(kSensor, kEnableColorNotify, acknowledging(4));
}

// Builds 16 bytes. For bump(2, 0) on a robot at rest they are 20 00, 00 00, 00 00, axis 01, 00 C8,
// 00 00, speed 00, then four bytes of time.
std::vector<uint8_t> SimSensorCommands::collisionPayload(double accelerationX, double accelerationY) const {
    constexpr double kRawPerG = 4096;
    constexpr double kPowerPerG = 100;  // the simulator's own unit
    std::vector<uint8_t> data;
    // A negative acceleration goes out in two's complement: -1 g is -4096, sent as F0 00.
    putBigEndian(data, static_cast<uint16_t>(signed16(accelerationX * kRawPerG)), 2);
    putBigEndian(data, static_cast<uint16_t>(signed16(accelerationY * kRawPerG)), 2);
    putBigEndian(data, 0, 2);
    putBigEndian(data, (accelerationX != 0 ? 0x01U : 0U) | (accelerationY != 0 ? 0x02U : 0U), 1);
    putBigEndian(data, static_cast<uint16_t>(signed16(accelerationX * kPowerPerG)), 2);
    putBigEndian(data, static_cast<uint16_t>(signed16(accelerationY * kPowerPerG)), 2);
    // The share of full speed on a scale of 255, without its sign, so driving backwards counts
    // alike. Half speed gives 127.5, rounded to 128.
    const double speed = std::abs(robot_->motion().pose().speed) / SimMotion::kFullSpeed * 255;
    putBigEndian(data, static_cast<uint8_t>(std::clamp(std::round(speed), 0.0, 255.0)), 1);
    // Only the low 32 bits fit, so this time wraps after about 49.7 days; the sensitivity message
    // in bump() carries all 64.
    putBigEndian(data, milliseconds() & 0xFFFFFFFF, 4);
    return data;
}

void SimSensorCommands::bump(double accelerationX, double accelerationY) {
    if (!robot_) return;
    // The two receivers are independent, so one bump may send two messages, even to different
    // processors.
    if (collisions_) robot_->sendAsync(kSensor, kCollision, collisionPayload(accelerationX, accelerationY), *collisions_);
    if (sensitivityCollisions_) {
        std::vector<uint8_t> time;
        putBigEndian(time, milliseconds(), 8);
        robot_->sendAsync(kSensor, kSensitivityCollision, std::move(time), *sensitivityCollisions_);
    }
}

}  // namespace kuldar
