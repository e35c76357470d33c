#pragma once

#include "link/platform/MainQueue.h"
#include "link/platform/sim/SimTimers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kuldar {

class SimRobot;
struct SimPose;

// Something the robot runs into, for a scripted bump.
struct SimBump {
    double bearing = 0;   // where the obstacle is, in degrees clockwise from the robot's front
    double strength = 1;  // the deceleration of the impact, in g
};

// The robot device (0x02) of the version 1 robots, moving the robot's SimMotion: roll, boost,
// raw motors and set heading; stabilization, rotation rate, self level, motion time-out, the LEDs
// and the option flags, kept for tests to look at; the temperature, chassis-id and SKU queries
// (the SKU goes out with its bytes reversed, and only the TX4, TROV+ and Ruxel models answer it);
// sensor streaming from the motion model; collision messages when a scripted bump meets the
// configured detection. A payload of the wrong length is answered "bad data length".
//
// Streaming: every divisor / 400 seconds the robot takes one sample, one signed 16-bit value per
// set bit of mask1 then of mask2, each word from its highest bit down; a packet of
// samples-per-packet samples goes out as message 3, and after packet-count packets (0: no end) the
// streaming stops, as it does for divisor 0, both masks 0, or a link that has gone. The values
// come from the motion model: attitude yaw in degrees (-179 to 180, pitch and roll 0),
// accelerometer 0, 0, 4096 (1/4096 g), gyroscope z in tenths of a degree per second, back EMF of
// each wheel (255 at full speed), the quaternion of the heading (x 10000), the locator in
// centimetres, accelOne 4096, velocity in millimetres per second, speed in millimetres per second;
// bits without a meaning here give 0.
//
// Collisions: a bump stops the robot. When detection is on (method not 0) and the dead time of the
// last reported collision (deadTime x 10 ms) is over, the impact is reported as message 7 for each
// axis whose power (the impact in 1/100 g along it) is above threshold + speed x speedFactor / 255,
// speed being the robot's speed byte (255 at full speed); axis bit 0x01 is x, 0x02 is y.
class SimV1RobotCommands {
public:
    static constexpr double kSampleRate = 400.0;
    static constexpr uint16_t kDefaultChassisId = 1;
    static constexpr float kDefaultTemperature = 25.0F;

    struct Streaming {
        uint16_t divisor = 0;
        uint16_t samplesPerPacket = 0;
        uint32_t mask1 = 0;
        uint8_t packetCount = 0;
        uint32_t mask2 = 0;
    };
    struct CollisionDetection {
        uint8_t method = 0;
        uint8_t xThreshold = 0;
        uint8_t xSpeed = 0;
        uint8_t yThreshold = 0;
        uint8_t ySpeed = 0;
        uint8_t deadTime = 0;
    };

    void install(SimRobot& robot);

    // The heading as the robot reports it, in degrees from 0 to below 360.
    double heading() const;
    bool isStabilized() const { return stabilized_; }
    uint8_t rotationRate() const { return rotationRate_; }
    std::array<uint8_t, 3> mainLed() const { return mainLed_; }
    uint8_t backLedBrightness() const { return backLed_; }
    uint16_t motionTimeout() const { return motionTimeout_; }
    uint32_t persistentOptions() const { return persistentOptions_; }
    uint32_t temporaryOptions() const { return temporaryOptions_; }
    // Whole part and tenths go out as two unsigned bytes.
    void setTemperature(float celsius) { temperature_ = celsius; }
    float temperature() const { return temperature_; }
    // "SIM-" and the robot's name until a test sets another.
    std::string sku() const;
    void setSku(std::string sku) { sku_ = std::move(sku); }
    uint16_t chassisId() const { return chassisId_; }
    void setChassisId(uint16_t identifier) { chassisId_ = identifier; }

    const std::optional<Streaming>& streaming() const { return streaming_; }
    std::size_t packetsSent() const { return packetsSent_; }
    // One sample for the current masks, now.
    std::vector<int16_t> sample() const;

    const std::optional<CollisionDetection>& collisionDetection() const { return collision_; }
    void bump(SimBump bump = {});
    void scriptBump(MainQueue::Duration after, SimBump bump = {});
    std::size_t collisionsReported() const { return collisionsReported_; }

private:
    void installMotion();
    void installSettings();
    void installQueries();
    void installStreamingAndCollisions();

    // The motion model's heading for a heading of the robot's.
    double motionHeading(double heading) const;
    void startStreaming(const Streaming& streaming);
    void stopStreaming();
    void takeSample();
    int16_t standardValue(uint32_t bit, const SimPose& pose) const;
    int16_t extendedValue(uint32_t bit, const SimPose& pose) const;

    SimRobot* robot_ = nullptr;
    double headingOffset_ = 0;  // the robot's heading minus the motion model's
    bool stabilized_ = true;
    uint8_t rotationRate_ = 0xC8;
    std::array<uint8_t, 3> mainLed_{};
    uint8_t backLed_ = 0;
    uint16_t motionTimeout_ = 2000;
    uint32_t persistentOptions_ = 0;
    uint32_t temporaryOptions_ = 0;
    float temperature_ = kDefaultTemperature;
    std::optional<std::string> sku_;
    uint16_t chassisId_ = kDefaultChassisId;
    std::array<double, 2> wheels_{};  // the last raw-motor speeds, for the mode that keeps one
    std::array<double, 2> locatorOrigin_{};  // centimetres added to the motion model's position

    std::optional<Streaming> streaming_;
    std::vector<int16_t> packet_;
    std::size_t samplesInPacket_ = 0;
    std::size_t packetsSent_ = 0;
    SimTimers streamTimers_;

    std::optional<CollisionDetection> collision_;
    std::optional<MainQueue::TimePoint> lastCollision_;
    std::size_t collisionsReported_ = 0;
    SimTimers bumpTimers_;
};

}  // namespace kuldar
