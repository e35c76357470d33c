#pragma once

#include "link/platform/MainQueue.h"

#include <QObject>

#include <mutex>
#include <unordered_map>

namespace kuldar {

// The main queue of the running application: tasks run on the thread that owns this object
// (the GUI thread), in post order; delayed tasks run from single-shot timers on that thread.
class QtMainQueue : public QObject, public MainQueue {
    Q_OBJECT
public:
    explicit QtMainQueue(QObject* parent = nullptr);

    void post(Task task) override;
    TaskId postAfter(Duration delay, Task task) override;
    bool cancel(TaskId id) override;
    TimePoint now() const override;
    bool isCurrentThread() const override;

private:
    void fire(TaskId id);

    std::mutex mutex_;
    TaskId lastId_ = 0;
    std::unordered_map<TaskId, Task> delayed_;
};

}  // namespace kuldar
