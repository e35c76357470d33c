/*
 * Takes an operation from start to completion by two flags under one mutex. start() either settles
 * and completes a cancelled operation or marks it started and hands over to run(); each real
 * change of a flag is then announced under its key.
 */
#include "app/content/operations/ContentOperation.h"

#include "app/content/service/ServerManager.h"
#include "app/platform/OperationQueue.h"

#include <QMutexLocker>

namespace kuldar {

void ContentOperation::start() {
    if (isCancelled()) {
        // Rejected first: completion lets the queue drop the operation, and its promise must be
        // settled by then.
        rejectCancelled(cancelledError());
        setCompleted(true);
        return;
    }
    // Set before run(), which may finish the work and call complete() before it returns.
    setStarted(true);
    run();
}

Error ContentOperation::cancelledError() { return ServerManager::sharedInstance().errorWithCode(ServerManager::Cancelled); }

void ContentOperation::cancelCancellableOperations(const OperationQueue& queue) {
    for (const OperationPtr& operation : queue.operations())
        if (const auto content = std::dynamic_pointer_cast<ContentOperation>(operation); content && content->isCancellable()) content->cancel();
}

bool ContentOperation::started() const {
    const QMutexLocker locker(&lock_);
    return started_;
}

bool ContentOperation::completed() const {
    const QMutexLocker locker(&lock_);
    return completed_;
}

// The queue hears of the change after the lock is let go: it reads the flags again at once.
void ContentOperation::setStarted(bool started) {
    {
        const QMutexLocker locker(&lock_);
        if (started_ == started) return;
        started_ = started;
    }
    didChangeValueForKey(QStringLiteral("isExecuting"));
}

void ContentOperation::setCompleted(bool completed) {
    {
        const QMutexLocker locker(&lock_);
        // A repeated complete() stops here, so isFinished is announced once.
        if (completed_ == completed) return;
        completed_ = completed;
    }
    didChangeValueForKey(QStringLiteral("isFinished"));
}

}  // namespace kuldar
