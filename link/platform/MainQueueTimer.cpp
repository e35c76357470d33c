#include "link/platform/MainQueueTimer.h"

#include <utility>

namespace kuldar {

MainQueueTimer::~MainQueueTimer() { stop(); }

void MainQueueTimer::start(MainQueue::Duration delay, std::function<void()> task)
{
    stop();
    // Cleared before the task runs: the task may destroy the timer.
    id_ = MainQueue::shared().postAfter(delay, [this, task = std::move(task)] {
        id_ = 0;
        task();
    });
}

void MainQueueTimer::stop()
{
    // A queue already removed at shutdown runs nothing more, so there is nothing to drop.
    if (id_ != 0 && MainQueue::isInstalled()) MainQueue::shared().cancel(id_);
    id_ = 0;
}

}  // namespace kuldar
