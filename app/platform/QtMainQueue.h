#pragma once

#include "link/platform/MainQueue.h"

#include <QObject>

#include <mutex>
#include <unordered_map>

namespace kuldar {

// The main queue of the running application: tasks run on the thread that owns this object
// (the GUI thread), in post order; delayed tasks run from timers on that thread. A cancelled
// task's timer is stopped too, so that it does not wake the thread for nothing.
class QtMainQueue : public QObject, public MainQueue {
    Q_OBJECT
public:
    explicit QtMainQueue(QObject* parent = nullptr);

    void post(Task task) override;
    TaskId postAfter(Duration delay, Task task) override;
    bool cancel(TaskId id) override;
    TimePoint now() const override;
    bool isCurrentThread() const override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void arm(TaskId id, std::chrono::milliseconds delay);
    void disarm(TaskId id);
    void fire(TaskId id);

    std::mutex mutex_;
    TaskId lastId_ = 0;
    std::unordered_map<TaskId, Task> delayed_;
    // Touched on the GUI thread only, the one thread that starts and kills timers, so a timer id
    // is never killed after Qt has given it to another timer.
    std::unordered_map<TaskId, int> timerOfTask_;
    std::unordered_map<int, TaskId> taskOfTimer_;
};

}  // namespace kuldar
