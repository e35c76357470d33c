/*
 * Turns the robot device's version 1 commands into movement, stored settings, sensor streams and
 * collision messages. Handlers check the payload length, read its fields in wire order and then
 * act on the robot's motion model or on this object's state. Headings and positions seen from
 * outside differ from the motion model's by offsets kept here, so code that crosses that border
 * has to apply them. Streaming runs as a chain of timers in which one sample arms the next. A bump
 * stops the robot first and is then weighed against the collision settings.
 */
#include "link/platform/sim/SimV1RobotCommands.h"

#include "link/platform/sim/SimRobot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace kuldar {

namespace {

constexpr uint8_t kRobot = 0x02;
constexpr uint8_t kSetHeading = 1, kSetStabilization = 2, kSetRotationRate = 3, kGetChassisId = 7, kSelfLevel = 9,
                  kSetDataStreaming = 17, kConfigureCollisionDetection = 18, kConfigureLocator = 19,
                  kGetTemperature = 22, kSetMainLed = 32, kSetBackLed = 33, kRoll = 48, kBoost = 49,
                  kSetRawMotors = 51, kSetMotionTimeout = 52, kSetPersistentOptions = 53, kGetPersistentOptions = 54,
                  kSetTemporaryOptions = 55, kGetTemporaryOptions = 56, kGetSku = 58;
constexpr uint8_t kAsync = 0xFF;
constexpr uint8_t kSensorStreaming = 3, kCollisionDetected = 7;
constexpr uint8_t kBadDataLength = 0x05;
constexpr uint8_t kRollGo = 1;
constexpr uint8_t kMotorForward = 1, kMotorReverse = 2, kMotorIgnore = 4;
constexpr uint8_t kAxisX = 0x01, kAxisY = 0x02;
constexpr int32_t kTX4 = 1, kRuxel = 4, kTROVPlus = 5;
constexpr double kOneG = 4096.0;
constexpr auto kBoostUnit = std::chrono::milliseconds(100);
constexpr auto kDeadTimeUnit = std::chrono::milliseconds(10);

// Mask word 0.
constexpr uint32_t kBitPitch = 0x00040000, kBitRoll = 0x00020000, kBitYaw = 0x00010000, kBitAccelX = 0x00008000,
                   kBitAccelY = 0x00004000, kBitAccelZ = 0x00002000, kBitGyroX = 0x00001000, kBitGyroY = 0x00000800,
                   kBitGyroZ = 0x00000400, kBitBackEmfLeft = 0x00000040, kBitBackEmfRight = 0x00000020;
// Mask word 1.
constexpr uint32_t kBitQuaternionX = 0x80000000, kBitQuaternionY = 0x40000000, kBitQuaternionZ = 0x20000000,
                   kBitQuaternionW = 0x10000000, kBitLocatorX = 0x08000000, kBitLocatorY = 0x04000000,
                   kBitAccelOne = 0x02000000, kBitVelocityX = 0x01000000, kBitVelocityY = 0x00800000,
                   kBitSpeed = 0x00400000;

SimAnswer ack(std::vector<uint8_t> data = {}) { return SimAnswer{SimAnswer::kSuccess, std::move(data), {}}; }

// The fields of a payload whose length has been checked.
class Fields {
public:
    explicit Fields(const std::vector<uint8_t>& data) : data_(data) {}
    std::size_t size() const { return data_.size(); }
    // There is no bounds check: a handler must not read more bytes than the lengths it was
    // registered with.
    uint8_t u8() { return data_[at_++]; }
    uint16_t u16() {
        // The high byte is read in a statement of its own, because the order in which the two
        // operands of | are evaluated is unspecified and both calls move at_.
        const auto high = static_cast<uint16_t>(u8() << 8);
        return static_cast<uint16_t>(high | u8());
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32() {
        const uint32_t high = uint32_t{u16()} << 16;
        return high | u16();
    }

private:
    // A reference, so a Fields must not outlive the command it reads.
    const std::vector<uint8_t>& data_;
    std::size_t at_ = 0;
};

using Action = std::function<SimAnswer(Fields&)>;

// Any of the lengths; the first is the usual one.
SimResponder::Handler withLength(std::initializer_list<std::size_t> lengths, Action action) {
    // The lengths are copied into a vector because the array behind an initializer_list is gone
    // once the registering call ends, while the handler lives on.
    return [lengths = std::vector<std::size_t>(lengths), action = std::move(action)](
               const SimCommand& command) -> std::optional<SimAnswer> {
        if (std::find(lengths.begin(), lengths.end(), command.data.size()) == lengths.end())
            return SimAnswer{kBadDataLength, {}, {}};
        Fields fields(command.data);
        return action(fields);
    };
}

SimResponder::Handler setting(std::size_t length, std::function<void(Fields&)> set) {
    return withLength({length}, [set = std::move(set)](Fields& fields) {
        set(fields);
        return ack();
    });
}

SimResponder::Handler answering(std::function<std::vector<uint8_t>()> data) {
    // The function is called at each query, so the answer holds the values of that moment and not
    // those at installation.
    return withLength({0}, [data = std::move(data)](Fields&) { return ack(data()); });
}

void push16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
}

void push32(std::vector<uint8_t>& bytes, uint32_t value) {
    push16(bytes, static_cast<uint16_t>(value >> 16));
    push16(bytes, static_cast<uint16_t>(value & 0xFFFF));
}

int16_t clamped16(double value) {
    // Infinity and NaN become 0; finite values are rounded and held in range, so 40000 gives
    // 32767.
    if (!std::isfinite(value)) return 0;
    return static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double normalizedHeading(double degrees) {
    const double heading = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its first argument: -90 stays -90 and becomes 270 here, while 725 is
    // already 5.
    return heading < 0 ? heading + 360.0 : heading;
}

double speedOfByte(uint8_t speed) { return speed / 255.0 * SimMotion::kFullSpeed; }

uint8_t byteOfSpeed(double speed) {
    // The direction is lost: half speed backwards and half speed forwards both give 128.
    return static_cast<uint8_t>(std::lround(std::clamp(std::abs(speed) / SimMotion::kFullSpeed, 0.0, 1.0) * 255.0));
}

MainQueue::Duration durationOf(double seconds) {
    return std::chrono::duration_cast<MainQueue::Duration>(std::chrono::duration<double>(seconds));
}

// Each wheel's speed in metres per second, from the robot's speed and turn rate.
std::array<double, 2> wheelSpeeds(const SimPose& pose) {
    // Turn rate in radians per second times the track width is the difference between the wheels.
    // Half is added to one and taken from the other, so their mean stays the robot's speed.
    const double difference = radians(pose.yawRate) * SimMotion::kTrackWidth;
    return {pose.speed + difference / 2, pose.speed - difference / 2};
}

}  // namespace

void SimV1RobotCommands::install(SimRobot& robot) {
    // On other versions robot_ stays null, which heading(), sku(), sample() and bump() allow for.
    if (robot.model().apiVersion != 1) return;
    robot_ = &robot;
    installMotion();
    installSettings();
    installQueries();
    installStreamingAndCollisions();
}

double SimV1RobotCommands::heading() const {
    return normalizedHeading(robot_ ? robot_->motion().pose().heading + headingOffset_ : headingOffset_);
}

// The inverse of heading(), without bringing the result into 0 to 360. With an offset of -30, a
// commanded 90 becomes 120 for the motion model.
double SimV1RobotCommands::motionHeading(double heading) const { return heading - headingOffset_; }

void SimV1RobotCommands::installMotion() {
    SimResponder& responder = robot_->responder();
    // Roll: state 1 drives at the speed (backwards with the reverse flag); any other state turns to
    // the heading and stops. The reverse flag may be left out.
    responder.add(kRobot, kRoll, withLength({5, 4}, [this](Fields& f) {
        // The fields are read in separate statements because their order here is their order in
        // the payload.
        const double speed = speedOfByte(f.u8());
        const double heading = f.i16();
        const uint8_t state = f.u8();
        // The size is tested first, so a four-byte payload is not read past its end.
        const bool reverse = f.size() == 5 && f.u8() != 0;
        robot_->motion().driveAtHeading(state == kRollGo ? (reverse ? -speed : speed) : 0, motionHeading(heading));
        return ack();
    }));
    // Boost: full speed at the heading for the time in tenths of a second.
    responder.add(kRobot, kBoost, withLength({3}, [this](Fields& f) {
        // A time byte of 25 drives for 2.5 seconds.
        const auto time = f.u8() * kBoostUnit;
        const double heading = f.i16();
        robot_->motion().driveFor(SimMotion::kFullSpeed, motionHeading(heading), time, nullptr);
        return ack();
    }));
    // Raw motors: mode 1 forward, 2 reverse, 4 keeps the wheel as it is, any other stops it.
    responder.add(kRobot, kSetRawMotors, withLength({4}, [this](Fields& f) {
        // wheels_ keeps the last commanded speeds between commands, and that is what mode 4
        // preserves.
        for (double& wheel : wheels_) {
            const uint8_t mode = f.u8();
            // Read even when the mode ignores it; otherwise the second wheel would start at the
            // wrong byte.
            const double speed = speedOfByte(f.u8());
            if (mode == kMotorForward) wheel = speed;
            else if (mode == kMotorReverse) wheel = -speed;
            else if (mode != kMotorIgnore) wheel = 0;
        }
        robot_->motion().driveWheels(wheels_[0], wheels_[1]);
        return ack();
    }));
    // Set heading: the way the robot faces now becomes that heading.
    responder.add(kRobot, kSetHeading, setting(2, [this](Fields& f) {
        // Facing 30 in the motion model and told to call that 0, the offset becomes -30. The robot
        // does not turn; later headings are shifted instead.
        headingOffset_ = f.u16() - robot_->motion().pose().heading;
    }));
}

void SimV1RobotCommands::installSettings() {
    SimResponder& responder = robot_->responder();
    responder.add(kRobot, kSetStabilization, setting(1, [this](Fields& f) { stabilized_ = f.u8() != 0; }));
    responder.add(kRobot, kSetRotationRate, setting(1, [this](Fields& f) { rotationRate_ = f.u8(); }));
    // The length is checked and the command acknowledged, but nothing is kept.
    responder.add(kRobot, kSelfLevel, setting(4, [](Fields&) {}));
    responder.add(kRobot, kSetMainLed, setting(3, [this](Fields& f) {
        for (uint8_t& colour : mainLed_) colour = f.u8();
    }));
    responder.add(kRobot, kSetBackLed, setting(1, [this](Fields& f) { backLed_ = f.u8(); }));
    responder.add(kRobot, kSetMotionTimeout, setting(2, [this](Fields& f) { motionTimeout_ = f.u16(); }));
    responder.add(kRobot, kSetPersistentOptions, setting(4, [this](Fields& f) { persistentOptions_ = f.u32(); }));
    responder.add(kRobot, kSetTemporaryOptions, setting(4, [this](Fields& f) { temporaryOptions_ = f.u32(); }));
    // Configure locator: the robot stands at (x, y) centimetres from now on; flag and yaw are kept
    // by the real robot's firmware only.
    responder.add(kRobot, kConfigureLocator, setting(7, [this](Fields& f) {
        // Skips the flag byte to reach x. The yaw comes last and can stay unread.
        f.u8();
        const SimPose pose = robot_->motion().pose();
        // The origin is what must be added to the motion model's position to get the reported one.
        // At 1.5 m and told it stands at 20, it becomes -130: the stream reports 20 now and 120 a
        // metre further on.
        locatorOrigin_[0] = f.i16() - pose.x * 100.0;
        locatorOrigin_[1] = f.i16() - pose.y * 100.0;
    }));
}

void SimV1RobotCommands::installQueries() {
    SimResponder& responder = robot_->responder();
    responder.add(kRobot, kGetChassisId, answering([this] {
        std::vector<uint8_t> data;
        push16(data, chassisId_);
        return data;
    }));
    responder.add(kRobot, kGetTemperature, answering([this] {
        const float celsius = std::clamp(temperature_, 0.0F, 255.9F);
        const auto whole = static_cast<uint8_t>(celsius);
        // Rounding could give ten tenths: 25.96 leaves 9.6, which rounds to 10 and is held at 9,
        // so 25.9 is sent.
        const auto tenths = static_cast<uint8_t>(std::min(9L, std::lround((celsius - whole) * 10.0F)));
        return std::vector<uint8_t>{whole, tenths};
    }));
    responder.add(kRobot, kGetPersistentOptions, answering([this] {
        std::vector<uint8_t> data;
        push32(data, persistentOptions_);
        return data;
    }));
    responder.add(kRobot, kGetTemporaryOptions, answering([this] {
        std::vector<uint8_t> data;
        push32(data, temporaryOptions_);
        return data;
    }));
    const int32_t type = robot_->model().toyType;
    if (type == kTX4 || type == kRuxel || type == kTROVPlus) {
        responder.add(kRobot, kGetSku, answering([this] {
            const std::string text = sku();
            // The text is sent last character first: "SIM-1" goes out as "1-MIS".
            return std::vector<uint8_t>(text.rbegin(), text.rend());
        }));
    }
}

std::string SimV1RobotCommands::sku() const {
    if (sku_) return *sku_;
    return robot_ ? "SIM-" + robot_->name() : std::string();
}

void SimV1RobotCommands::installStreamingAndCollisions() {
    SimResponder& responder = robot_->responder();
    // The second mask may be left out, as older firmware does.
    responder.add(kRobot, kSetDataStreaming, withLength({13, 9}, [this](Fields& f) {
        Streaming streaming;
        streaming.divisor = f.u16();
        streaming.samplesPerPacket = f.u16();
        streaming.mask1 = f.u32();
        streaming.packetCount = f.u8();
        // Nine bytes are two 16-bit numbers, a mask and the packet count; the second mask makes
        // thirteen.
        if (f.size() == 13) streaming.mask2 = f.u32();
        startStreaming(streaming);
        return ack();
    }));
    responder.add(kRobot, kConfigureCollisionDetection, setting(6, [this](Fields& f) {
        CollisionDetection detection;
        detection.method = f.u8();
        detection.xThreshold = f.u8();
        detection.xSpeed = f.u8();
        detection.yThreshold = f.u8();
        detection.ySpeed = f.u8();
        detection.deadTime = f.u8();
        collision_ = detection;
        // New settings start without a dead time left over from the old ones.
        lastCollision_.reset();
    }));
}

void SimV1RobotCommands::startStreaming(const Streaming& streaming) {
    // Stopping first cancels the pending timer, so two chains never run side by side. A zero
    // divisor or two empty masks then leave streaming off, which is how it is switched off.
    stopStreaming();
    if (streaming.divisor == 0 || (streaming.mask1 == 0 && streaming.mask2 == 0)) return;
    streaming_ = streaming;
    // The first sample comes one interval after the command, not at once.
    streamTimers_.after(durationOf(streaming.divisor / kSampleRate), [this] { takeSample(); });
}

void SimV1RobotCommands::stopStreaming() {
    streamTimers_.cancelAll();
    streaming_.reset();
    packet_.clear();
    samplesInPacket_ = 0;
    packetsSent_ = 0;
}

void SimV1RobotCommands::takeSample() {
    // A lost link ends the stream for good: after a reconnection it takes a new command to start
    // it again.
    if (!streaming_ || !robot_->isLinked()) {
        stopStreaming();
        return;
    }
    const auto values = sample();
    packet_.insert(packet_.end(), values.begin(), values.end());
    // Zero samples per packet counts as one. With two samples per packet and three mask bits set,
    // a message carries six values, or twelve bytes.
    if (++samplesInPacket_ >= std::max<uint16_t>(streaming_->samplesPerPacket, 1)) {
        std::vector<uint8_t> data;
        for (int16_t value : packet_) push16(data, static_cast<uint16_t>(value));
        robot_->sendAsync(kAsync, kSensorStreaming, std::move(data));
        packet_.clear();
        samplesInPacket_ = 0;
        ++packetsSent_;
        // A packet count of 0 sets no limit, and the stream runs until it is stopped.
        if (streaming_->packetCount != 0 && packetsSent_ >= streaming_->packetCount) {
            // Ends here; the count of packets stays for tests to read.
            const std::size_t sent = packetsSent_;
            stopStreaming();
            packetsSent_ = sent;
            return;
        }
    }
    streamTimers_.after(durationOf(streaming_->divisor / kSampleRate), [this] { takeSample(); });
}

std::vector<int16_t> SimV1RobotCommands::sample() const {
    std::vector<int16_t> values;
    if (!streaming_ || robot_ == nullptr) return values;
    const SimPose pose = robot_->motion().pose();
    // Values go from the highest mask bit to the lowest, first mask before second. With yaw and
    // gyro z set, yaw comes first. A bit with no simulated value still adds a 0, so the masks
    // alone fix the size of a sample.
    for (int shift = 31; shift >= 0; --shift) {
        const uint32_t bit = uint32_t{1} << shift;
        if (streaming_->mask1 & bit) values.push_back(standardValue(bit, pose));
    }
    for (int shift = 31; shift >= 0; --shift) {
        const uint32_t bit = uint32_t{1} << shift;
        if (streaming_->mask2 & bit) values.push_back(extendedValue(bit, pose));
    }
    return values;
}

int16_t SimV1RobotCommands::standardValue(uint32_t bit, const SimPose& pose) const {
    const double reported = normalizedHeading(pose.heading + headingOffset_);
    switch (bit) {
    // Yaw is reported from -180 to 180: 270 becomes -90, and 180 stays as it is.
    case kBitYaw: return clamped16(reported > 180.0 ? reported - 360.0 : reported);
    case kBitAccelZ: return clamped16(kOneG);
    // In tenths of a degree per second.
    case kBitGyroZ: return clamped16(pose.yawRate * 10.0);
    // Full wheel speed reads as 255, negative when the wheel turns backwards.
    case kBitBackEmfLeft: return clamped16(wheelSpeeds(pose)[0] / SimMotion::kFullSpeed * 255.0);
    case kBitBackEmfRight: return clamped16(wheelSpeeds(pose)[1] / SimMotion::kFullSpeed * 255.0);
    case kBitPitch:
    case kBitRoll:
    case kBitAccelX:
    case kBitAccelY:
    case kBitGyroX:
    case kBitGyroY:
    default: return 0;
    }
}

int16_t SimV1RobotCommands::extendedValue(uint32_t bit, const SimPose& pose) const {
    // A rotation about the vertical axis uses half the angle. At heading 90, z is -7071 and w is
    // 7071; z is negated because headings grow from y towards x, against the usual sense of
    // rotation.
    const double half = radians(normalizedHeading(pose.heading + headingOffset_)) / 2;
    switch (bit) {
    case kBitQuaternionZ: return clamped16(-std::sin(half) * 10000.0);
    case kBitQuaternionW: return clamped16(std::cos(half) * 10000.0);
    case kBitLocatorX: return clamped16(pose.x * 100.0 + locatorOrigin_[0]);
    case kBitLocatorY: return clamped16(pose.y * 100.0 + locatorOrigin_[1]);
    case kBitAccelOne: return clamped16(kOneG);
    // Millimetres per second along the motion model's own axes. headingOffset_ is left out, so a
    // set heading changes yaw and quaternion but not these.
    case kBitVelocityX: return clamped16(pose.speed * std::sin(radians(pose.heading)) * 1000.0);
    case kBitVelocityY: return clamped16(pose.speed * std::cos(radians(pose.heading)) * 1000.0);
    case kBitSpeed: return clamped16(std::abs(pose.speed) * 1000.0);
    case kBitQuaternionX:
    case kBitQuaternionY:
    default: return 0;
    }
}

void SimV1RobotCommands::bump(SimBump bump) {
    if (robot_ == nullptr) return;
    // Read before the stop, since the message and the thresholds need the speed at the moment of
    // impact.
    const SimPose pose = robot_->motion().pose();
    robot_->motion().stop();
    // The robot has stopped by now even when detection is off; the settings decide only about the
    // message.
    if (!collision_ || collision_->method == 0) return;
    const auto now = MainQueue::shared().now();
    // A dead time of 50 blocks messages for 500 ms. A bump dropped here does not prolong it.
    if (lastCollision_ && now - *lastCollision_ < collision_->deadTime * kDeadTimeUnit) return;

    // The push is opposite to the bearing of the impact. Strength 2 at bearing 0 gives no x and -2
    // on y: a power of -200, and -8192 in the acceleration field.
    const double accelerationX = -bump.strength * std::sin(radians(bump.bearing));
    const double accelerationY = -bump.strength * std::cos(radians(bump.bearing));
    const int16_t powerX = clamped16(accelerationX * 100.0);
    const int16_t powerY = clamped16(accelerationY * 100.0);
    const uint8_t speed = byteOfSpeed(pose.speed);
    // The threshold rises with speed. With a threshold of 100, a speed part of 100 and a speed
    // byte of 128 it is about 150, so a power of 140 is reported at rest but not at that speed.
    const double thresholdX = collision_->xThreshold + collision_->xSpeed * speed / 255.0;
    const double thresholdY = collision_->yThreshold + collision_->ySpeed * speed / 255.0;
    const uint8_t axis = static_cast<uint8_t>((std::abs(powerX) > thresholdX ? kAxisX : 0) |
                                              (std::abs(powerY) > thresholdY ? kAxisY : 0));
    // A bump too weak to report leaves lastCollision_ alone and so starts no dead time.
    if (axis == 0) return;

    lastCollision_ = now;
    ++collisionsReported_;
    // Sixteen bytes whose order is the message layout: three accelerations, axis, two powers,
    // speed, time.
    std::vector<uint8_t> data;
    push16(data, static_cast<uint16_t>(clamped16(accelerationX * kOneG)));
    push16(data, static_cast<uint16_t>(clamped16(accelerationY * kOneG)));
    push16(data, 0);  // z: the impact is level
    data.push_back(axis);
    push16(data, static_cast<uint16_t>(powerX));
    push16(data, static_cast<uint16_t>(powerY));
    data.push_back(speed);
    // The low 32 bits of the queue's time in milliseconds, which wrap after about 49.7 days.
    push32(data, static_cast<uint32_t>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()));
    robot_->sendAsync(kAsync, kCollisionDetected, std::move(data));
}

void SimV1RobotCommands::scriptBump(MainQueue::Duration after, SimBump bump) {
    // The captured parameter hides the method of the same name, hence this->. Speed and settings
    // are those at the time the bump happens, not when it was scripted.
    bumpTimers_.after(after, [this, bump] { this->bump(bump); });
}

}  // namespace kuldar
