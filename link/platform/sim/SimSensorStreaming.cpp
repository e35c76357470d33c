/*
 * Turns a pose into the numbers that the sensor streams carry, and repeats a send callback on a
 * timer. maskValues() yields plain floats for set mask bits, while serviceValues() looks up a
 * service and scales its attributes to unsigned integers. Both work from the pose they are given
 * and keep no state. SimStream knows nothing of the contents: it chains single timers, each set
 * after the previous send, until its count runs out or stop() is called.
 */
#include "link/platform/sim/SimSensorStreaming.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace kuldar {

namespace {

// The channels of the version 2 standard word that the motion model moves, and the
// accelerometer's, which reads gravity (1 g, straight down) on a robot that stands on the floor.
constexpr uint32_t kYaw = 0x00010000, kAccelerationZ = 0x2000, kAccelerationTotal = 0x200, kLocatorX = 0x40,
                   kLocatorY = 0x20, kVelocityX = 0x10, kVelocityY = 0x08, kSpeed = 0x04;
constexpr double kGravity = 1.0;

// Expects a heading from 0 to 360, since it takes off one turn at most: 270 becomes -90, and 180
// stays 180.
double signedHeading(double heading) { return heading > 180 ? heading - 360 : heading; }

// Heading 0 points along y and 90 along x, so sine belongs to x here. A negative speed reverses
// both components.
double velocityX(const SimPose& pose) { return pose.speed * std::sin(pose.heading * std::numbers::pi / 180); }
double velocityY(const SimPose& pose) { return pose.speed * std::cos(pose.heading * std::numbers::pi / 180); }

double standardChannel(const SimPose& pose, uint32_t bit) {
    switch (bit) {
    case kYaw: return signedHeading(pose.heading);
    case kAccelerationZ:
    case kAccelerationTotal: return kGravity;
    case kLocatorX: return pose.x;
    case kLocatorY: return pose.y;
    case kVelocityX: return velocityX(pose);
    case kVelocityY: return velocityY(pose);
    case kSpeed: return std::abs(pose.speed);
    // A channel without a model still yields a value, so the values after it keep their places in
    // the message.
    default: return 0;
    }
}

struct Range {
    double minimum;
    double maximum;
};

// The function must return one value per attribute in the same order, as serviceValues() pairs
// them by position.
struct Service {
    std::vector<Range> attributes;
    std::function<std::vector<double>(const SimPose&)> values;  // none: every attribute reads its zero
};

// Equal to the largest four-byte raw value, so at that width the clock services pass through
// appendRaw() unscaled.
constexpr double kRawMaximum32 = 4294967295.0;

// Splits the 64-bit clock between two services: at 2^32 + 5 ms the upper half reads 1 and the
// lower 5.
std::vector<double> coreTime(bool upper) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        MainQueue::shared().now().time_since_epoch()).count();
    return {static_cast<double>(upper ? (static_cast<uint64_t>(ms) >> 32) : (static_cast<uint64_t>(ms) & 0xFFFFFFFF))};
}

// The rover's services by index.
const std::map<uint16_t, Service>& services() {
    static const std::map<uint16_t, Service> table{
        {0, {{{-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}}, [](const SimPose& p) {
             // Degrees times pi over 360 is half the angle in radians, as a quaternion needs.
             // Heading 90 gives cosine 0.707 and sine -0.707.
             const double half = -p.heading * std::numbers::pi / 360;  // about the vertical axis
             return std::vector<double>{std::cos(half), 0, 0, std::sin(half)};
         }}},
        {1, {{{-180, 180}, {-90, 90}, {-180, 180}},
             [](const SimPose& p) { return std::vector<double>{0, 0, signedHeading(p.heading)}; }}},
        {2, {{{-16, 16}, {-16, 16}, {-16, 16}}, [](const SimPose&) { return std::vector<double>{0, 0, kGravity}; }}},
        {3, {{{0, 255}, {0, 255}, {0, 255}, {0, 255}, {0, 1}}, nullptr}},
        {4, {{{-2000, 2000}, {-2000, 2000}, {-2000, 2000}},
             [](const SimPose& p) { return std::vector<double>{0, 0, p.yawRate}; }}},
        {5, {{{0, kRawMaximum32}}, [](const SimPose&) { return coreTime(false); }}},
        {6, {{{-16000, 16000}, {-16000, 16000}}, [](const SimPose& p) { return std::vector<double>{p.x, p.y}; }}},
        {7, {{{-5, 5}, {-5, 5}}, [](const SimPose& p) { return std::vector<double>{velocityX(p), velocityY(p)}; }}},
        {8, {{{0, 5}}, [](const SimPose& p) { return std::vector<double>{std::abs(p.speed)}; }}},
        {9, {{{0, kRawMaximum32}}, [](const SimPose&) { return coreTime(true); }}},
        {10, {{{0, 120000}}, nullptr}},
    };
    return table;
}

// Maps the range onto the whole unsigned scale. A yaw of 90 in -180 to 180 at width 2 is 0.75 *
// 65535 = 49151.25, sent as BF FF. Values outside the range are clamped to its ends.
void appendRaw(std::vector<uint8_t>& bytes, double value, Range range, int width) {
    const double largest = std::ldexp(1.0, 8 * width) - 1;
    const double scaled = (value - range.minimum) / (range.maximum - range.minimum) * largest;
    const auto raw = static_cast<uint64_t>(std::clamp(std::round(scaled), 0.0, largest));
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(raw >> shift));
}

void appendFloat(std::vector<float>& values, double value) { values.push_back(static_cast<float>(value)); }

}  // namespace

// Walks each word from its highest bit down, the standard word first. Mask 0x00010060 therefore
// gives yaw, locator x, locator y.
std::vector<float> SimSensorChannels::maskValues(const SimPose& pose, uint32_t standard, uint32_t extended) {
    std::vector<float> values;
    for (uint32_t bit = 0x80000000; bit != 0; bit >>= 1) {
        if (standard & bit) appendFloat(values, standardChannel(pose, bit));
    }
    for (uint32_t bit = 0x80000000; bit != 0; bit >>= 1) {
        if (extended & bit) appendFloat(values, 0);
    }
    return values;
}

std::optional<std::vector<uint8_t>> SimSensorChannels::serviceValues(const SimPose& pose, uint16_t index,
                                                                     uint8_t dataSize) {
    static constexpr int kWidths[] = {1, 2, 4};
    const auto found = services().find(index);
    // The data size is a position in kWidths, not a byte count: 0, 1 and 2 mean one, two and four
    // bytes, and 3 or more has no result.
    if (found == services().end() || dataSize >= std::size(kWidths)) return std::nullopt;
    const Service& service = found->second;
    const std::vector<double> values = service.values ? service.values(pose) : std::vector<double>{};
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < service.attributes.size(); ++i) {
        const Range range = service.attributes[i];
        // An attribute the model does not move reads the zero of its range, or its minimum.
        const double value = service.values ? values[i] : std::clamp(0.0, range.minimum, range.maximum);
        appendRaw(bytes, value, range, kWidths[dataSize]);
    }
    return bytes;
}

void SimStream::start(MainQueue::Duration interval, uint32_t count, Send send) {
    // Cancels the pending timer first, so the old chain cannot run on beside the new one.
    stop();
    interval_ = interval;
    left_ = count;
    send_ = std::move(send);
    running_ = true;
    schedule();
}

void SimStream::stop() {
    timers_.cancelAll();
    running_ = false;
}

// The callback holds this stream's address, so the stream must stay in place while a timer is
// pending.
void SimStream::schedule() {
    timers_.after(interval_, [this] {
        send_();
        // Testing for 0 first keeps an endless stream from counting down. With a count of 2, the
        // first send leaves 1 and schedules again; the second reaches 0 and ends.
        if (left_ != 0 && --left_ == 0) {
            running_ = false;
            return;
        }
        schedule();
    });
}

}  // namespace kuldar
