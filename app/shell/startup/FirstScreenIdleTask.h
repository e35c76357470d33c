#pragma once

#include "link/platform/MainQueue.h"

#include <chrono>
#include <functional>

namespace kuldar {

// Work the first screen does not need, done on the main queue once the first screen is up and
// the application has had a quiet while: the launch does not wait for it, and the first use that
// needs it seldom does (it makes the thing itself when it comes earlier). Main thread only.
class FirstScreenIdleTask {
public:
    // How often the start-up is looked at until its first screen is up.
    static constexpr auto firstScreenPoll = std::chrono::milliseconds(100);

    // `task` runs once, `quiet` after `firstScreenShown` first answers true; nothing runs if the
    // main queue goes first.
    static void schedule(std::function<bool()> firstScreenShown, MainQueue::Duration quiet, std::function<void()> task);
};

}  // namespace kuldar
