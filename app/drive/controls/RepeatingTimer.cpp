#include "app/drive/controls/RepeatingTimer.h"

#include <utility>

namespace kuldar {

void RepeatingTimer::start(MainQueue::Duration interval, std::function<void()> task)
{
    interval_ = interval;
    task_ = std::move(task);
    running_ = true;
    scheduleNext();
}

void RepeatingTimer::stop()
{
    running_ = false;
    next_.stop();
}

void RepeatingTimer::scheduleNext()
{
    next_.start(interval_, [this] {
        // The next run is booked before this one, so a task that stops the timer (or destroys
        // it with its owner) cancels it; a copy of the task keeps running if the owner restarts
        // the timer with another one.
        scheduleNext();
        const auto task = task_;
        task();
    });
}

}  // namespace kuldar
