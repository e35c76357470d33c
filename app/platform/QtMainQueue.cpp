#include "app/platform/QtMainQueue.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace kuldar {

QtMainQueue::QtMainQueue(QObject* parent) : QObject(parent) {}

void QtMainQueue::post(Task task) {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

// The timer is started from a task on the GUI thread, because a QTimer belongs to the thread
// that starts it and the caller may be any thread.
MainQueue::TaskId QtMainQueue::postAfter(Duration delay, Task task) {
    TaskId id;
    {
        std::lock_guard lock(mutex_);
        id = ++lastId_;
        delayed_.emplace(id, std::move(task));
    }
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(delay < Duration::zero() ? Duration::zero() : delay);
    post([this, id, ms] { QTimer::singleShot(ms, Qt::PreciseTimer, this, [this, id] { fire(id); }); });
    return id;
}

bool QtMainQueue::isCurrentThread() const {
    return QThread::currentThread() == thread();
}

bool QtMainQueue::cancel(TaskId id) {
    std::lock_guard lock(mutex_);
    return delayed_.erase(id) > 0;
}

MainQueue::TimePoint QtMainQueue::now() const { return Clock::now(); }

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
