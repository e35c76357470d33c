#pragma once

#include "link/platform/MainQueue.h"

#include <cstdint>
#include <functional>
#include <mutex>

namespace kuldar {

// The platform heartbeat: a repeating 32 ms timer on the main queue that runs while anyone holds
// a reference to it. Switching on and off may happen on any thread; ticks run on the main queue.
class BleHeartbeat {
public:
    static constexpr MainQueue::Duration kInterval = std::chrono::milliseconds(32);

    explicit BleHeartbeat(std::function<void()> tick);

    void switchOn();
    // Drops one reference; the timer stops with the last one (and a surplus off does no harm).
    void switchOff();
    std::int64_t usageCount() const;
    // Forgets every reference and the timer without touching the main queue, whose tasks may
    // belong to a queue that no longer exists.
    void reset();

private:
    void startLocked();
    void stopLocked();
    void scheduleLocked();
    void fire(std::uint64_t generation);

    const std::function<void()> tick_;
    mutable std::mutex mutex_;
    std::int64_t timerUsageCount_ = 0;
    bool running_ = false;
    MainQueue::TaskId timer_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace kuldar
