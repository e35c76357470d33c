/*
 * Repeats a tick by chaining one-shot main-queue tasks: fire runs the tick and then schedules the
 * next one. A usage count decides when the chain starts and stops, and generation_ tells the
 * current chain from tasks left over from an earlier one.
 */
#include "link/platform/BleHeartbeat.h"

#include "link/platform/Bthp.h"

namespace kuldar {

BleHeartbeat::BleHeartbeat(std::function<void()> tick) : tick_(std::move(tick)) {}

void BleHeartbeat::switchOn() {
    std::lock_guard lock(mutex_);
    if (timerUsageCount_++ == 0) {
        startLocked();
        Bthp_log("btle-heartbeat on");
    }
}

void BleHeartbeat::switchOff() {
    std::lock_guard lock(mutex_);
    if (timerUsageCount_ > 1) {
        --timerUsageCount_;
        return;
    }
    timerUsageCount_ = 0;
    stopLocked();
    Bthp_log("btle-heartbeat off");
}

std::int64_t BleHeartbeat::usageCount() const {
    std::lock_guard lock(mutex_);
    return timerUsageCount_;
}

void BleHeartbeat::reset() {
    std::lock_guard lock(mutex_);
    timerUsageCount_ = 0;
    running_ = false;
    timer_ = 0;
    ++generation_;
}

void BleHeartbeat::startLocked() {
    stopLocked();
    running_ = true;
    scheduleLocked();
}

void BleHeartbeat::stopLocked() {
    if (running_ && timer_ != 0 && MainQueue::isInstalled()) MainQueue::shared().cancel(timer_);
    running_ = false;
    timer_ = 0;
    ++generation_;  // a tick already under way does not schedule another
}

void BleHeartbeat::scheduleLocked() {
    if (!MainQueue::isInstalled()) return;
    const std::uint64_t generation = generation_;
    timer_ = MainQueue::shared().postAfter(kInterval, [this, generation] { fire(generation); });
}

void BleHeartbeat::fire(std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        // The number changes with every start, stop and reset, so a task queued before one of them
        // ends here.
        if (generation != generation_) return;
        timer_ = 0;
    }
    // Runs without mutex_, which is not recursive, so the tick may itself call switchOn or
    // switchOff.
    tick_();
    std::lock_guard lock(mutex_);
    // Checked again because the tick may have stopped or restarted the timer; scheduling
    // regardless would leave two chains running after a restart.
    if (generation == generation_ && running_) scheduleLocked();
}

}  // namespace kuldar
