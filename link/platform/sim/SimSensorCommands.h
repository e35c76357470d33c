#pragma once

#include "link/platform/sim/SimSensorStreaming.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kuldar {

class SimRobot;

// The sensor device of the version 2 robots: mask streaming and the per-processor streaming
// services, both read from the robot's SimMotion on main-queue timers; the detector, locator,
// colour, light and infrared settings, answered and (where the robot would act on them) kept;
// the motor and light readings; and the collision messages of a scripted bump. A payload of the
// wrong length is answered "bad data length" and changes nothing.
class SimSensorCommands {
public:
    SimSensorCommands() = default;
    SimSensorCommands(const SimSensorCommands&) = delete;
    SimSensorCommands& operator=(const SimSensorCommands&) = delete;

    void install(SimRobot& robot);

    // The robot hits something with these accelerations, in g. Each collision message that
    // configuration has switched on goes to the processor that switched it on.
    void bump(double accelerationX, double accelerationY);

private:
    struct ServiceStreaming {
        std::map<uint8_t, std::vector<uint8_t>> configurations;  // by token
        SimStream stream;
    };

    void installStreaming();
    void installServices();
    void installDetectors();
    void installReadings();
    void installInfraredAndColour();
    void restartMaskStream(uint8_t processor);
    void sendServices(uint8_t processor);
    SimPose locatorPose() const;
    std::vector<uint8_t> collisionPayload(double accelerationX, double accelerationY) const;

    SimRobot* robot_ = nullptr;
    uint16_t interval_ = 0;
    uint8_t packetCount_ = 0;
    uint32_t mask_ = 0;
    uint32_t extendedMask_ = 0;
    SimStream maskStream_;
    std::map<uint8_t, ServiceStreaming> services_;  // by processor
    double locatorX_ = 0;  // the floor position of the locator's origin
    double locatorY_ = 0;
    std::optional<uint8_t> collisions_;  // the processor that asked for collision messages
    std::optional<uint8_t> sensitivityCollisions_;
};

}  // namespace kuldar
