#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace kuldar {

// The single queue on which the robot side runs: every Bluetooth callback, the link core,
// the toy layer and the firmware engine. All members may be called from any thread.
class MainQueue {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = Clock::duration;
    using TimePoint = Clock::time_point;
    using Task = std::function<void()>;
    using TaskId = std::uint64_t;

    virtual ~MainQueue() = default;

    // Runs the task on the main queue after everything posted before it.
    virtual void post(Task task) = 0;
    // Runs the task once the delay has passed. The id is never 0.
    virtual TaskId postAfter(Duration delay, Task task) = 0;
    // Drops a delayed task that has not started yet; true when one was dropped.
    virtual bool cancel(TaskId id) = 0;
    virtual TimePoint now() const = 0;
    // True when the caller runs on the main queue's thread, so that main-queue work may be done
    // there and then. A queue that cannot tell answers false: callers then post.
    virtual bool isCurrentThread() const { return false; }

    // The process-wide queue. The application installs its queue at start-up, tests install a
    // ManualQueue; install(nullptr) removes it. shared() must not be called while none is installed.
    static void install(MainQueue* queue);
    static MainQueue& shared();
    static bool isInstalled();
    // True when no queue is installed (everything runs on the caller) or the caller is on the
    // installed queue's thread.
    static bool callerIsOnMainQueue();
};

}  // namespace kuldar
