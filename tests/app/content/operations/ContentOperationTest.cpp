/*
 * Checks the life of an operation that carries a promise, from start to settled result, alone and
 * on a queue. The block given to an operation only begins the work; resolve or reject settles the
 * promise, and complete ends the operation and frees its place in the queue. Queues start their
 * operations through the main queue, which is a manual one here, so nothing queued moves until the
 * test runs it. That lets a test stop between two steps and look at the flags, the log and the
 * futures.
 */
#include "app/content/operations/ContentOperationOf.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/OperationQueue.h"
#include "link/platform/ManualQueue.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

using TextOperation = ContentOperationOf<QString>;

class ContentOperationTest : public testing::Test {
protected:
    ContentOperationTest() { MainQueue::install(&main); }
    // The destructor's body runs before the members are destroyed, so the main queue is
    // uninstalled while it still exists.
    ~ContentOperationTest() override { MainQueue::install(nullptr); }

    // An operation that logs its run and settles when the test says so.
    std::shared_ptr<TextOperation> held(const QString& name) {
        // The block only logs, so the operation stays executing until finish() is called on it.
        auto operation = TextOperation::contentOperationWithBlock([this, name](TextOperation&) { log.append(name); });
        return operation;
    }
    static void finish(TextOperation& operation, const QString& value) {
        operation.resolve(value);
        operation.complete();
    }
    template <class T>
    static std::optional<Error> errorOf(const QFuture<T>& future) {
        try {
            // Waiting rethrows the error stored in the future. It is done on a copy, which shares
            // the same state, because waitForFinished() cannot be called on a const future. A
            // future that nobody settles would block here.
            QFuture<T>(future).waitForFinished();
        } catch (const Error& error) {
            return error;
        }
        return std::nullopt;
    }

    ManualQueue main;
    QStringList log;
};

TEST_F(ContentOperationTest, TheFlagsFollowTheRunAndTheQueueHearsOfThem) {
    auto operation = held("work");
    EXPECT_TRUE(operation->isAsynchronous());
    EXPECT_TRUE(operation->isConcurrent());
    EXPECT_FALSE(operation->isCancellable());
    QStringList keys;
    operation->setStateObserver([&](Operation&, const QString& key) { keys.append(key); });
    QFuture<QString> result = operation->promise();

    operation->start();
    EXPECT_TRUE(operation->started());
    EXPECT_TRUE(operation->isExecuting());
    EXPECT_FALSE(operation->isFinished());
    // The block has already run when start() returns; only the queue needs a turn of the main
    // queue.
    EXPECT_EQ(log, QStringList{"work"});
    EXPECT_FALSE(result.isFinished());
    finish(*operation, "done");
    EXPECT_TRUE(result.isFinished());
    EXPECT_EQ(result.result(), "done");
    EXPECT_TRUE(operation->completed());
    EXPECT_TRUE(operation->started()) << "never set back";
    // The start is told as isExecuting and the end as isFinished alone; there is no second
    // isExecuting when the work stops.
    EXPECT_EQ(keys, (QStringList{"isExecuting", "isFinished"}));
}

TEST_F(ContentOperationTest, AQueueOfOneRunsThemInOrderAndFailuresReject) {
    OperationQueue queue(1);
    auto first = held("first"), second = held("second");
    queue.addOperation(first);
    QFuture<QString> firstResult = first->promise();
    queue.addOperation(second);
    QFuture<QString> secondResult = second->promise();
    main.runUntilIdle();
    EXPECT_EQ(log, QStringList{"first"});
    first->reject(Error("Test", 7, "failed"));
    // Rejecting settles the promise, but complete is what frees the queue's only place. The second
    // operation starts on the next run of the main queue, whether the first one failed or not.
    first->complete();
    main.runUntilIdle();
    EXPECT_EQ(log, (QStringList{"first", "second"}));
    EXPECT_EQ(errorOf(firstResult)->code(), 7);
    finish(*second, "two");
    EXPECT_EQ(secondResult.result(), "two");
}

// A cancelled operation never runs, yet its caller hears of it: the service error -999.
TEST_F(ContentOperationTest, ACancelledOperationRejectsWithMinus999WithoutRunning) {
    OperationQueue queue(1);
    auto running = held("running"), waiting = held("waiting");
    queue.addOperation(running);
    running->promise();
    queue.addOperation(waiting);
    QFuture<QString> cancelled = waiting->promise();
    // The running operation takes the only place, so the other one is still waiting when it is
    // cancelled.
    main.runUntilIdle();
    waiting->cancel();
    main.runUntilIdle();
    EXPECT_EQ(log, QStringList{"running"});
    ASSERT_TRUE(cancelled.isFinished());
    const std::optional<Error> error = errorOf(cancelled);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), ServerManager::errorDomain);
    EXPECT_EQ(error->code(), ServerManager::Cancelled);
    // The cancelled operation ends without ever having started, and it has left the queue while
    // the running one is still in it.
    EXPECT_TRUE(waiting->completed());
    EXPECT_FALSE(waiting->started());
    EXPECT_EQ(queue.operations(), QList<OperationPtr>{running});
}

TEST_F(ContentOperationTest, ASecondPromiseCancelsTheFirstOne) {
    auto operation = held("work");
    QFuture<QString> first = operation->promise();
    QFuture<QString> second = operation->promise();
    // An operation settles one promise, the latest. The earlier future is cancelled so that
    // whoever waits on it is released.
    EXPECT_TRUE(first.isCanceled()) << "nobody would settle it";
    EXPECT_FALSE(second.isFinished());
    operation->start();
    finish(*operation, "value");
    EXPECT_EQ(second.result(), "value");
    EXPECT_EQ(operation->promise().result(), "value") << "a promise taken after the result has it";
}

TEST_F(ContentOperationTest, AResultBeforeThePromiseIsKeptAndOnlyTheFirstCounts) {
    // Settles during start(), before anyone has asked for the promise. The result is kept for the
    // later promise, and the reject after the resolve is ignored, so no error comes out.
    auto operation = ContentOperationOf<void>::contentOperationWithBlock([](ContentOperationOf<void>& self) {
        self.resolve();
        self.reject(Error("Test", 1));
        self.complete();
    });
    operation->start();
    QFuture<void> result = operation->promise();
    EXPECT_TRUE(result.isFinished());
    EXPECT_FALSE(errorOf(result));
}

}  // namespace
}  // namespace kuldar
