#pragma once

#include "link/platform/MainQueueTimer.h"

#include <functional>

namespace kuldar {

// A task run on the main queue every `interval` until stopped: the repeat timer of the drive
// controls, which keep a held key or a held puck reporting. Like MainQueueTimer, stopping it or
// destroying it with its owner drops the next run, and a run may stop it or destroy its owner.
//
// Main queue only.
class RepeatingTimer {
public:
    RepeatingTimer() = default;
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    // The first run comes one interval from now. A running timer starts afresh.
    void start(MainQueue::Duration interval, std::function<void()> task);
    void stop();
    bool isRunning() const { return running_; }

private:
    void scheduleNext();

    MainQueueTimer next_;
    MainQueue::Duration interval_{};
    std::function<void()> task_;
    bool running_ = false;
};

}  // namespace kuldar
