#pragma once

#include "app/platform/Operation.h"

#include <QList>

#include <memory>

namespace kuldar {

// Runs operations on the main queue, in the order they were added, at most
// maxConcurrentOperationCount at a time (no limit by default). An operation is started on a later
// turn of the main queue than the one that added it, so the caller takes its result first; it
// leaves the queue once it reports itself finished. A cancelled operation waiting in line is
// started at once, whatever the limit, so that it can finish without running.
//
// The queue holds its operations until they finish; destroying it lets go of those still
// waiting (they never start) and of those under way, which go on as they hold themselves.
// Main thread only; MainQueue must be installed.
class OperationQueue {
public:
    static constexpr int defaultMaxConcurrentOperationCount = -1;

    explicit OperationQueue(int maxConcurrentOperationCount = defaultMaxConcurrentOperationCount);
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    int maxConcurrentOperationCount() const { return maxConcurrentOperationCount_; }
    // Any number below 1 means no limit.
    void setMaxConcurrentOperationCount(int count);

    void addOperation(const OperationPtr& operation);
    // Those waiting and those under way, in the order they were added.
    QList<OperationPtr> operations() const;
    int operationCount() const { return int(operations_.size()); }
    void cancelAllOperations();

private:
    struct Entry {
        OperationPtr operation;
        bool started = false;
    };

    void observe(Operation& operation, const QString& key);
    // Asks for a pass over the line on a later turn of the main queue (one at a time).
    void schedule();
    void startDue();
    bool hasRoom() const;

    int maxConcurrentOperationCount_;
    QList<Entry> operations_;
    bool passScheduled_ = false;
    // Passes posted to the main queue run only while the queue lives.
    std::shared_ptr<OperationQueue*> alive_;
};

}  // namespace kuldar
