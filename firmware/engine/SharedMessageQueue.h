#pragma once

// The firmware engine's one source of time: a table of delayed tasks that the host's message
// pump runs when they fall due. The engine never sleeps and owns no thread or timer; every step
// time-out and every delayed action of the engine is a task here.
//
// - Due tasks run by ascending id (creation order), not by due time.
// - A task added while a pass runs its tasks waits for the next pass, whatever its delay.
// - Ids count up from the first id and wrap at 2^32.
// - One recursive lock guards everything and is held while the tasks run, so a task may add and
//   remove tasks; a task must not wait for another thread that needs the queue.
// - Time is the main queue's clock: steady time in the application, virtual time in tests.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace firmware_updater {

class SharedMessageQueue {
public:
    using Clock = std::chrono::steady_clock;
    using Action = std::function<void()>;

    class Task {
    public:
        Task(Clock::time_point due, Action action, uint32_t id)
            : due_(due), action_(std::move(action)), id_(id)
        {
        }
        Clock::time_point due() const { return due_; }
        uint32_t id() const { return id_; }

    private:
        friend class SharedMessageQueue;
        Clock::time_point due_;
        Action action_;
        uint32_t id_;
        // Set by remove, so that a task taken into a running pass does not run after its owner
        // has withdrawn it (the owner may be gone by then).
        bool removed_ = false;
    };

    explicit SharedMessageQueue(uint32_t firstId = 0) : nextId_(firstId) {}
    SharedMessageQueue(const SharedMessageQueue&) = delete;
    SharedMessageQueue& operator=(const SharedMessageQueue&) = delete;

    // The process-wide queue that the engine uses. It outlives the engine's init and final:
    // owners remove their own tasks.
    static SharedMessageQueue& shared();

    // Queues the action to run at the first pass at or after now + delay (0: the next pass).
    // The adder keeps a weak reference if it may want to remove the task.
    std::shared_ptr<Task> add(Action action, std::chrono::seconds delay);
    // Withdraws the task; nothing happens when it has run or was never here.
    void remove(const std::shared_ptr<Task>& task);
    // One pass: runs every task that is due. An exception leaving a task is logged and the pass
    // goes on.
    void process();

    std::size_t pendingCount() const;

    // The main queue's time, or steady time when none is installed.
    static Clock::time_point now();

private:
    mutable std::recursive_mutex mutex_;
    std::map<uint32_t, std::shared_ptr<Task>> tasks_;
    uint32_t nextId_;
};

}  // namespace firmware_updater
