#pragma once

#include <QString>

#include <functional>

class QObject;
class QThread;

namespace kuldar {

// A serial queue: a thread of its own with an event loop, running the tasks posted to it one
// after another in post order. Timers made on the thread (QTimer) fire on it too.
//
// Nothing waits for the thread: destroying the queue lets the tasks already posted run, then ends
// the thread, and the thread object goes on the main thread's event loop once it has ended. So a
// queue may be destroyed on any thread, its own included, without blocking it. post may be called
// from any thread.
class SerialQueue {
public:
    explicit SerialQueue(const QString& label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void post(std::function<void()> task);
    // Whether the calling thread is the queue's.
    bool isCurrent() const;
    const QString& label() const { return label_; }
    // How many queues' threads have not ended yet: tests wait for none before they end.
    static int runningCount();

private:
    QString label_;
    QThread* thread_;
    // Lives on the queue's thread: posted tasks are its queued calls.
    QObject* receiver_;
};

}  // namespace kuldar
