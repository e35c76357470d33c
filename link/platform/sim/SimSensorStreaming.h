#pragma once

#include "link/platform/MainQueue.h"
#include "link/platform/sim/SimMotion.h"
#include "link/platform/sim/SimTimers.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kuldar {

// What the sensor device of a simulated robot reads from its motion model, in the two forms it
// streams: mask channels and the rover's streaming services. Positions are in metres from where
// the locator was last reset, velocities in metres per second, angles in degrees.
namespace SimSensorChannels {

// One value per set bit: the standard word from its highest bit down, then the extended word.
// Channels the model does not move (pitch, roll, accelerations, ...) read 0.
std::vector<float> maskValues(const SimPose& pose, uint32_t standard, uint32_t extended);

// A service's attributes, each normalised over its range to the data size (0: 8 bits, 1: 16,
// 2: 32), big-endian; none for a service or data size the robot does not know.
std::optional<std::vector<uint8_t>> serviceValues(const SimPose& pose, uint16_t service, uint8_t dataSize);

}  // namespace SimSensorChannels

// Sends on the main queue at an interval, the first time one interval from now, until stopped or
// (count not 0) after count sends.
class SimStream {
public:
    using Send = std::function<void()>;

    void start(MainQueue::Duration interval, uint32_t count, Send send);
    void stop();
    bool isRunning() const { return running_; }

private:
    void schedule();

    MainQueue::Duration interval_{};
    uint32_t left_ = 0;  // 0: no end
    Send send_;
    bool running_ = false;
    SimTimers timers_;
};

}  // namespace kuldar
