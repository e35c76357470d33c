/*
 * Runs posted tasks on virtual time from a map sorted by due time and id. A second map from id to
 * due time lets cancel() rebuild the sort key, so both maps must change together under the mutex.
 * The pumping calls take one task at a time until none is due by their limit.
 */
#include "link/platform/ManualQueue.h"

namespace kuldar {

void ManualQueue::post(Task task) {
    std::lock_guard lock(mutex_);
    schedule(now_, std::move(task));
}

MainQueue::TaskId ManualQueue::postAfter(Duration delay, Task task) {
    std::lock_guard lock(mutex_);
    // A negative delay counts as zero, so a task is not sorted before those already due now.
    return schedule(now_ + (delay < Duration::zero() ? Duration::zero() : delay), std::move(task));
}

bool ManualQueue::cancel(TaskId id) {
    std::lock_guard lock(mutex_);
    auto found = dueById_.find(id);
    if (found == dueById_.end()) return false;
    tasks_.erase(Key{found->second, id});
    dueById_.erase(found);
    return true;
}

MainQueue::TimePoint ManualQueue::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

bool ManualQueue::isCurrentThread() const {
    return thread_.load() == std::this_thread::get_id();
}

std::size_t ManualQueue::runUntilIdle() {
    // The pumping thread becomes the queue's thread, so that tasks see isCurrentThread() as true.
    thread_.store(std::this_thread::get_id());
    std::size_t ran = 0;
    while (runNextDueBy(now())) ++ran;
    return ran;
}

std::size_t ManualQueue::advance(Duration by) {
    thread_.store(std::this_thread::get_id());
    const TimePoint target = now() + by;
    std::size_t ran = 0;
    while (runNextDueBy(target)) ++ran;
    std::lock_guard lock(mutex_);
    // The clock ends at the target even when the last task was due earlier: with tasks at 10 and
    // 30, advancing from 0 by 20 runs one task at 10 and stops at 20.
    now_ = target;
    return ran;
}

std::size_t ManualQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

MainQueue::TaskId ManualQueue::schedule(TimePoint due, Task task) {
    const TaskId id = ++lastId_;
    tasks_.emplace(Key{due, id}, std::move(task));
    dueById_.emplace(id, due);
    return id;
}

// Takes the earliest task due by `limit`, moves the clock to its due time and runs it
// outside the lock, so that the task may post, cancel or read the time.
bool ManualQueue::runNextDueBy(TimePoint limit) {
    Task task;
    {
        std::lock_guard lock(mutex_);
        auto first = tasks_.begin();
        if (first == tasks_.end() || first->first.first > limit) return false;
        // An overdue task runs at the present time; the clock is not turned back for it.
        if (first->first.first > now_) now_ = first->first.first;
        task = std::move(first->second);
        dueById_.erase(first->first.second);
        tasks_.erase(first);
    }
    task();
    return true;
}

}  // namespace kuldar
