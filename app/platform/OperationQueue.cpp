/*
 * Keeps a line of operations and starts them from passes posted to the main queue. Adding an
 * operation, a state change of one or a new limit leads to schedule(), which posts a pass unless
 * one is pending; startDue() then starts what the limit allows. A finished operation leaves
 * through observe(), whose own pass lets the next one in.
 */
#include "app/platform/OperationQueue.h"

#include "link/platform/MainQueue.h"

#include <algorithm>

namespace kuldar {

OperationQueue::OperationQueue(int maxConcurrentOperationCount)
    : maxConcurrentOperationCount_(maxConcurrentOperationCount), alive_(std::make_shared<OperationQueue*>(this)) {}

OperationQueue::~OperationQueue() {
    // The observers capture this queue, and an operation held elsewhere can outlive it.
    for (const Entry& entry : std::as_const(operations_)) entry.operation->setStateObserver({});
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    maxConcurrentOperationCount_ = count;
    schedule();
}

void OperationQueue::addOperation(const OperationPtr& operation) {
    if (!operation || operation->isFinished()) return;
    // Adding an operation that is still in line changes nothing, so it keeps its place.
    const bool queued = std::any_of(operations_.cbegin(), operations_.cend(),
                                    [&](const Entry& entry) { return entry.operation == operation; });
    if (queued) return;
    operation->setStateObserver([this](Operation& changed, const QString& key) { observe(changed, key); });
    operations_.append({operation, false});
    schedule();
}

QList<OperationPtr> OperationQueue::operations() const {
    QList<OperationPtr> all;
    for (const Entry& entry : operations_) all.append(entry.operation);
    return all;
}

void OperationQueue::cancelAllOperations() {
    // A copy: cancelling tells this queue, which may change the line.
    for (const OperationPtr& operation : operations()) operation->cancel();
}

void OperationQueue::observe(Operation& operation, const QString& key) {
    if (key == QStringLiteral("isFinished") && operation.isFinished()) {
        operation.setStateObserver({});
        operations_.removeIf([&](const Entry& entry) { return entry.operation.get() == &operation; });
    }
    schedule();
}

void OperationQueue::schedule() {
    if (passScheduled_) return;
    passScheduled_ = true;
    // The closure holds only a weak reference, so a pass that comes up after the queue's
    // destruction finds nothing to lock and does nothing.
    MainQueue::shared().post([alive = std::weak_ptr<OperationQueue*>(alive_)] {
        if (const auto queue = alive.lock()) {
            (*queue)->passScheduled_ = false;
            (*queue)->startDue();
        }
    });
}

bool OperationQueue::hasRoom() const {
    if (maxConcurrentOperationCount_ < 1) return true;
    const auto running = std::count_if(operations_.cbegin(), operations_.cend(), [](const Entry& entry) { return entry.started; });
    return running < maxConcurrentOperationCount_;
}

void OperationQueue::startDue() {
    // Starting may finish an operation at once, which takes it off the line: walk a copy.
    const QList<Entry> line = operations_;
    for (const Entry& entry : line) {
        if (entry.started) continue;
        // The walk goes on past an operation without room, since a cancelled one further back must
        // still be started. Room is counted afresh in the live line: with a limit of 1, if the
        // first finishes inside start(), the second starts in this same pass.
        if (!entry.operation->isCancelled() && !hasRoom()) continue;
        const auto found = std::find_if(operations_.begin(), operations_.end(),
                                        [&](const Entry& held) { return held.operation == entry.operation; });
        if (found == operations_.end()) continue;
        // Marked before start(), which may remove the entry and leave the iterator invalid.
        found->started = true;
        const OperationPtr operation = entry.operation;
        operation->start();
    }
}

}  // namespace kuldar
