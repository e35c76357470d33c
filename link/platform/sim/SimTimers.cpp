/*
 * Posts tasks to the main queue under keys of its own, so that they can be cancelled together and
 * do nothing once their owner is gone.
 */
#include "link/platform/sim/SimTimers.h"

namespace kuldar {

SimTimers::SimTimers() : state_(std::make_shared<State>()) {}

SimTimers::~SimTimers() { cancelAll(); }

void SimTimers::after(MainQueue::Duration delay, std::function<void()> task) {
    const uint64_t key = ++state_->lastKey;
    std::weak_ptr<State> weak = state_;
    auto run = [weak, key, task = std::move(task)] {
        const auto state = weak.lock();
        // Erasing the key before the task runs lets the task post again or destroy this object.
        if (!state || state->tasks.erase(key) == 0) return;
        task();
    };
    state_->tasks[key] = MainQueue::shared().postAfter(delay, std::move(run));
}

void SimTimers::cancelAll() {
    auto tasks = std::move(state_->tasks);
    state_->tasks.clear();
    if (!MainQueue::isInstalled()) return;
    for (const auto& [key, id] : tasks) MainQueue::shared().cancel(id);
}

}  // namespace kuldar
