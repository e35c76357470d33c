#include "app/platform/QtMainQueue.h"

#include <QMetaObject>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <limits>

namespace kuldar {

QtMainQueue::QtMainQueue(QObject* parent) : QObject(parent) {}

void QtMainQueue::post(Task task) {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

// The timer is started from a task on the GUI thread, because a timer belongs to the thread
// that starts it and the caller may be any thread.
MainQueue::TaskId QtMainQueue::postAfter(Duration delay, Task task) {
    TaskId id;
    {
        std::lock_guard lock(mutex_);
        id = ++lastId_;
        delayed_.emplace(id, std::move(task));
    }
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(delay < Duration::zero() ? Duration::zero() : delay);
    post([this, id, ms] { arm(id, ms); });
    return id;
}

bool QtMainQueue::isCurrentThread() const {
    return QThread::currentThread() == thread();
}

bool QtMainQueue::cancel(TaskId id) {
    {
        std::lock_guard lock(mutex_);
        if (delayed_.erase(id) == 0) return false;
    }
    if (isCurrentThread()) disarm(id);
    else post([this, id] { disarm(id); });
    return true;
}

MainQueue::TimePoint QtMainQueue::now() const { return Clock::now(); }

void QtMainQueue::arm(TaskId id, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        if (!delayed_.contains(id)) return;  // cancelled before its timer could start
    }
    // No delay needs no timer: a call queued after everything posted so far.
    if (delay == std::chrono::milliseconds::zero()) return post([this, id] { fire(id); });
    constexpr std::chrono::milliseconds longest{std::numeric_limits<int>::max()};
    const int timer = startTimer(std::min(delay, longest), Qt::PreciseTimer);
    if (timer == 0) return;
    timerOfTask_.emplace(id, timer);
    taskOfTimer_.emplace(timer, id);
}

void QtMainQueue::disarm(TaskId id) {
    const auto found = timerOfTask_.find(id);
    if (found == timerOfTask_.end()) return;
    killTimer(found->second);
    taskOfTimer_.erase(found->second);
    timerOfTask_.erase(found);
}

void QtMainQueue::timerEvent(QTimerEvent* event) {
    const auto found = taskOfTimer_.find(event->timerId());
    if (found == taskOfTimer_.end()) return QObject::timerEvent(event);
    const TaskId id = found->second;
    disarm(id);
    fire(id);
}

void QtMainQueue::fire(TaskId id) {
    Task task;
    {
        std::lock_guard lock(mutex_);
        auto found = delayed_.find(id);
        if (found == delayed_.end()) return;
        task = std::move(found->second);
        delayed_.erase(found);
    }
    task();
}

}  // namespace kuldar
