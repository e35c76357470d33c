#include "firmware/engine/SharedMessageQueue.h"

#include "link/platform/MainQueue.h"
#include "link/util/Log.h"

#include <exception>
#include <vector>

namespace firmware_updater {

SharedMessageQueue& SharedMessageQueue::shared()
{
    // Never destroyed: steps held by other process-wide objects remove their tasks on their way
    // out, whatever order the statics go in.
    static auto* queue = new SharedMessageQueue;
    return *queue;
}

SharedMessageQueue::Clock::time_point SharedMessageQueue::now()
{
    return kuldar::MainQueue::isInstalled() ? kuldar::MainQueue::shared().now() : Clock::now();
}

std::shared_ptr<SharedMessageQueue::Task> SharedMessageQueue::add(Action action, std::chrono::seconds delay)
{
    std::lock_guard lock(mutex_);
    const uint32_t id = nextId_++;
    auto task = std::make_shared<Task>(now() + delay, std::move(action), id);
    // An entry of the same id exists only once the ids have wrapped all the way round.
    tasks_.insert_or_assign(id, task);
    return task;
}

void SharedMessageQueue::remove(const std::shared_ptr<Task>& task)
{
    if (!task) {
        return;
    }
    std::lock_guard lock(mutex_);
    task->removed_ = true;
    const auto found = tasks_.find(task->id_);
    if (found != tasks_.end() && found->second == task) {
        tasks_.erase(found);
    }
}

void SharedMessageQueue::process()
{
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Task>> due;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        if (it->second->due_ <= now()) {
            due.push_back(std::move(it->second));
            it = tasks_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& task : due) {
        if (task->removed_) {
            continue;
        }
        try {
            task->action_();
        } catch (const std::exception& error) {
            Log_infoF("FWU Task %u raised: %s", task->id_, error.what());
        } catch (...) {
            Log_infoF("FWU Task %u raised an unknown exception", task->id_);
        }
    }
}

std::size_t SharedMessageQueue::pendingCount() const
{
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace firmware_updater
