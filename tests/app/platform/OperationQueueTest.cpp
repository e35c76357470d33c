/*
 * Drives OperationQueue by hand to check when operations start, in what order, and when they
 * leave. The fixture installs a ManualQueue as the main queue, so work scheduled there waits until
 * a test calls runUntilIdle(). Each StepOperation writes to the fixture's log as it starts and
 * stays executing until the test calls finish(); the changes it announces let the queue move on. A
 * test therefore alternates between acting, running the main queue and comparing the log.
 */
#include "app/platform/OperationQueue.h"
#include "link/platform/ManualQueue.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace kuldar {
namespace {

// An asynchronous operation that notes its start and finishes when the test says so (or at once
// when cancelled before its start).
class StepOperation : public Operation {
public:
    StepOperation(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}

    void start() override {
        // A cancelled operation is still started, and has to report itself finished here;
        // otherwise the queue would go on holding it.
        if (isCancelled()) {
            log_.append(name_ + " skipped");
            finish();
            return;
        }
        executing_ = true;
        log_.append(name_ + " started");
        didChangeValueForKey("isExecuting");
    }
    bool isAsynchronous() const override { return true; }
    bool isExecuting() const override { return executing_; }
    bool isFinished() const override { return finished_; }
    void finish() {
        // Both flags change before the announcement, so a listener that reads them back sees the
        // finished state.
        executing_ = false;
        finished_ = true;
        didChangeValueForKey("isFinished");
    }

private:
    QString name_;
    QStringList& log_;
    bool executing_ = false;
    bool finished_ = false;
};

class OperationQueueTest : public testing::Test {
protected:
    OperationQueueTest() { MainQueue::install(&main); }
    // The destructor body runs before the members are destroyed, so the installed pointer is
    // cleared while main still exists.
    ~OperationQueueTest() override { MainQueue::install(nullptr); }

    std::shared_ptr<StepOperation> operation(const QString& name) { return std::make_shared<StepOperation>(name, log); }

    ManualQueue main;
    QStringList log;
};

TEST_F(OperationQueueTest, OneAtATimeInTheOrderAdded) {
    OperationQueue queue(1);
    const auto first = operation("first"), second = operation("second"), third = operation("third");
    for (const auto& each : {first, second, third}) queue.addOperation(each);
    EXPECT_TRUE(log.isEmpty()) << "nothing starts in the turn that added it";
    main.runUntilIdle();
    EXPECT_EQ(log, QStringList{"first started"});
    EXPECT_EQ(queue.operationCount(), 3);

    first->finish();
    main.runUntilIdle();
    EXPECT_EQ(log, (QStringList{"first started", "second started"}));
    EXPECT_EQ(queue.operations(), (QList<OperationPtr>{second, third}));
    second->finish();
    third->cancel();  // still waiting: it leaves without running
    main.runUntilIdle();
    EXPECT_EQ(log, (QStringList{"first started", "second started", "third skipped"}));
    EXPECT_EQ(queue.operationCount(), 0);
}

TEST_F(OperationQueueTest, WithoutALimitAllStartTogether) {
    OperationQueue queue;
    EXPECT_EQ(queue.maxConcurrentOperationCount(), OperationQueue::defaultMaxConcurrentOperationCount);
    for (const char* name : {"a", "b", "c"}) queue.addOperation(operation(name));
    main.runUntilIdle();
    EXPECT_EQ(log, (QStringList{"a started", "b started", "c started"}));
}

// Cancelled while waiting, an operation does not wait for its turn: it finishes at once.
TEST_F(OperationQueueTest, CancelledOperationsLeaveWithoutWaitingForTheirTurn) {
    OperationQueue queue(1);
    const auto running = operation("running"), waiting = operation("waiting"), last = operation("last");
    for (const auto& each : {running, waiting, last}) queue.addOperation(each);
    main.runUntilIdle();
    // StepOperation looks at isCancelled() only in start(), so cancelling one that is executing
    // sets its flag but leaves it in the queue until finish().
    queue.cancelAllOperations();
    main.runUntilIdle();
    EXPECT_EQ(log, (QStringList{"running started", "waiting skipped", "last skipped"}));
    EXPECT_TRUE(running->isCancelled());
    EXPECT_EQ(queue.operations(), QList<OperationPtr>{running}) << "one under way goes on";
    running->finish();
    main.runUntilIdle();
    EXPECT_EQ(queue.operationCount(), 0);
}

TEST_F(OperationQueueTest, AGoneQueueStartsNothingMore) {
    const auto waiting = operation("waiting");
    {
        // The inner scope destroys the queue while the start is still pending on the main queue;
        // running that queue afterwards must start nothing.
        OperationQueue queue(1);
        queue.addOperation(waiting);
    }
    main.runUntilIdle();
    EXPECT_TRUE(log.isEmpty());
    waiting->cancel();  // tells no queue
    EXPECT_TRUE(log.isEmpty());
}

}  // namespace
}  // namespace kuldar
