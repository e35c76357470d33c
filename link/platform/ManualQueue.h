#pragma once

#include "link/platform/MainQueue.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace kuldar {

// A main queue on virtual time. Nothing runs until the owner pumps it with runUntilIdle() or
// advance(); time moves only in advance(). Tasks run on the pumping thread, in due order, and
// tasks posted with the same due time run in post order. Tasks posted while pumping run in the
// same pump when they fall due. Its thread is the one that made it, or the last that pumped it.
class ManualQueue : public MainQueue {
public:
    void post(Task task) override;
    TaskId postAfter(Duration delay, Task task) override;
    bool cancel(TaskId id) override;
    TimePoint now() const override;
    bool isCurrentThread() const override;

    // Runs every task that is due now, including those posted by them. Returns how many ran.
    std::size_t runUntilIdle();
    // Moves virtual time forward by `by`, running each task when its due time is reached.
    std::size_t advance(Duration by);
    // Tasks waiting, due or not.
    std::size_t pendingCount() const;

private:
    // Ordered by due time, then by id, which grows with every post.
    using Key = std::pair<TimePoint, TaskId>;

    TaskId schedule(TimePoint due, Task task);
    bool runNextDueBy(TimePoint limit);

    std::atomic<std::thread::id> thread_{std::this_thread::get_id()};
    mutable std::mutex mutex_;
    TimePoint now_{};
    TaskId lastId_ = 0;
    std::map<Key, Task> tasks_;
    std::map<TaskId, TimePoint> dueById_;
};

}  // namespace kuldar
