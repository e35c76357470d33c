#pragma once

#include "link/platform/MainQueue.h"

#include <functional>

namespace kuldar {

// One task that its owner posts to run on the main queue after a delay. Stopping the timer, or
// destroying it with its owner, drops the task if it has not run yet, so that it never runs on
// an owner that is gone. The task may destroy the owner, timer included.
//
// Main queue only.
class MainQueueTimer {
public:
    MainQueueTimer() = default;
    ~MainQueueTimer();
    MainQueueTimer(const MainQueueTimer&) = delete;
    MainQueueTimer& operator=(const MainQueueTimer&) = delete;

    // A task still waiting is dropped first.
    void start(MainQueue::Duration delay, std::function<void()> task);
    void stop();
    bool isWaiting() const { return id_ != 0; }

private:
    MainQueue::TaskId id_ = 0;
};

}  // namespace kuldar
