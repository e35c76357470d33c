#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace kuldar {

// A unit of work that an OperationQueue runs: the queue calls start() once the operation's turn
// has come, and takes it off once it reports itself finished. An asynchronous operation returns
// from start() at once and finishes later, on the main thread; the queue learns of each change of
// state through didChangeValueForKey ("isExecuting", "isFinished", "isCancelled").
//
// Main thread: start() and the state notifications. isCancelled() may be read anywhere.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    // What the owning queue hears: the operation and the key of the state that changed.
    using StateObserver = std::function<void(Operation& operation, const QString& key)>;

    virtual ~Operation() = default;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    virtual void start() = 0;
    virtual bool isAsynchronous() const { return false; }
    bool isConcurrent() const { return isAsynchronous(); }
    virtual bool isExecuting() const = 0;
    virtual bool isFinished() const = 0;

    bool isCancelled() const { return cancelled_.load(); }
    // Marks the operation cancelled. One that has not started yet is started by its queue without
    // waiting for its turn, so that it can finish at once; what one under way does with it is its
    // own business.
    virtual void cancel();

    // The queue that holds the operation observes it; one observer at a time.
    void setStateObserver(StateObserver observer) { observer_ = std::move(observer); }

protected:
    Operation() = default;
    // Tells the observer that the state under `key` has changed.
    void didChangeValueForKey(const QString& key);

private:
    std::atomic<bool> cancelled_{false};
    StateObserver observer_;
};

using OperationPtr = std::shared_ptr<Operation>;

}  // namespace kuldar
