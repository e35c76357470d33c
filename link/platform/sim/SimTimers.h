#pragma once

#include "link/platform/MainQueue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace kuldar {

// Tasks that one simulated object posts to the main queue. Destroying the object (or calling
// cancelAll) cancels what has not run yet, so no task outlives its owner. Main queue only.
class SimTimers {
public:
    SimTimers();
    ~SimTimers();
    SimTimers(const SimTimers&) = delete;
    SimTimers& operator=(const SimTimers&) = delete;

    void after(MainQueue::Duration delay, std::function<void()> task);
    void cancelAll();

private:
    struct State {
        uint64_t lastKey = 0;
        std::map<uint64_t, MainQueue::TaskId> tasks;  // our key -> the queue's id
    };
    std::shared_ptr<State> state_;
};

}  // namespace kuldar
