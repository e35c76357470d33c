/*
 * Exercises a queue that takes tasks from any thread and runs them on the GUI thread, at once or
 * after a delay. The tests post work, let spinUntil wait for its effect, and then compare what
 * ran, where and in which order. Tasks capture the test's locals by reference, so a test waits for
 * or cancels its tasks before those locals go away. Starting and stopping a timer is itself posted
 * work, so timer counts are read after a drain.
 */
#include "app/platform/QtMainQueue.h"
#include "tests/support/SpinUntil.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using kuldar::MainQueue;
using kuldar::QtMainQueue;

using kuldar::test::spinUntil;

TEST(QtMainQueue, RunsTaskPostedFromWorkerOnGuiThread) {
    QtMainQueue queue;
    std::atomic<bool> ran{false};
    QThread* ranOn = nullptr;
    std::thread worker([&] {
        queue.post([&] {
            // The plain pointer is written before the atomic flag is set, so a reader that has
            // seen the flag also sees the pointer.
            ranOn = QThread::currentThread();
            ran = true;
        });
    });
    worker.join();
    spinUntil([&] { return ran.load(); });
    ASSERT_TRUE(ran);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(QtMainQueue, RunsTasksInPostOrderAndDropsCancelledDelayedOnes) {
    QtMainQueue queue;
    std::vector<int> order;
    // Posted first and without delay, this task would put -1 into the list if the cancel below
    // failed, and the final comparison would not match.
    const auto cancelled = queue.postAfter(0ms, [&] { order.push_back(-1); });
    // Takes i by value, as the loop variable is gone by the time the task runs.
    for (int i = 0; i < 3; ++i) queue.post([&order, i] { order.push_back(i); });
    queue.postAfter(1ms, [&] { order.push_back(99); });
    EXPECT_TRUE(queue.cancel(cancelled));
    spinUntil([&] { return order.size() >= 4; });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 99}));
}

TEST(QtMainQueue, DelayedTaskFromWorkerRunsOnGuiThread) {
    QtMainQueue queue;
    std::atomic<bool> ran{false};
    QThread* ranOn = nullptr;
    std::thread worker([&] {
        // The worker has no Qt event loop and ends soon after this call, so the delay has to be
        // timed on the GUI thread for the task to run at all.
        queue.postAfter(1ms, [&] {
            ranOn = QThread::currentThread();
            ran = true;
        });
    });
    worker.join();
    spinUntil([&] { return ran.load(); });
    ASSERT_TRUE(ran);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

namespace {

// Counts the timers registered with the queue object as their owner. instance() gives the
// dispatcher of the calling thread, so this has to be called on the GUI thread.
int armedTimers(QtMainQueue& queue) {
    return int(QAbstractEventDispatcher::instance()->registeredTimers(&queue).size());
}

// Runs everything posted so far (timers are started and stopped by posted tasks).
void drain(QtMainQueue& queue) {
    // Tasks run in post order, so once this marker has run, whatever was posted before it has run
    // too.
    bool reached = false;
    queue.post([&] { reached = true; });
    spinUntil([&] { return reached; });
}

}  // namespace

TEST(QtMainQueue, CancelledDelayedTaskNeitherRunsNorLeavesItsTimerArmed) {
    enum class When { BeforeItsTimerStarts, AfterItsTimerStarted, FromAWorkerThread };
    for (const When when : {When::BeforeItsTimerStarts, When::AfterItsTimerStarted, When::FromAWorkerThread}) {
        SCOPED_TRACE(int(when));
        QtMainQueue queue;
        bool ran = false;
        // An hour is far longer than the test lasts, so the timer can be seen armed but does not
        // fire by itself.
        const auto id = queue.postAfter(1h, [&] { ran = true; });
        // Without this drain the timer's start is still waiting in the queue, and the cancel has
        // to keep it from being armed later.
        if (when != When::BeforeItsTimerStarts) drain(queue);
        if (when == When::AfterItsTimerStarted) {
            EXPECT_EQ(armedTimers(queue), 1);
        }
        bool cancelled = false;
        // Joining the thread at once makes the plain bool fit to read afterwards.
        if (when == When::FromAWorkerThread) std::thread([&] { cancelled = queue.cancel(id); }).join();
        else cancelled = queue.cancel(id);
        EXPECT_TRUE(cancelled);
        drain(queue);
        EXPECT_EQ(armedTimers(queue), 0);
        // An id can be cancelled once; the second attempt reports false.
        EXPECT_FALSE(queue.cancel(id));
        EXPECT_FALSE(ran);
    }
}

TEST(QtMainQueue, ATaskThatRanCannotBeCancelledAndCancellingItselfOrAnotherFromWithinIsSafe) {
    QtMainQueue queue;
    bool otherRan = false;
    const auto other = queue.postAfter(1h, [&] { otherRan = true; });
    MainQueue::TaskId self = 0;
    // The starting values are the opposite of what is expected, so both results must really be set
    // inside the task.
    bool cancelledSelf = true, cancelledOther = false, ran = false;
    // The task reads self by reference. It runs later, from the event loop on this same thread,
    // when the assignment has already been made.
    self = queue.postAfter(0ms, [&] {
        cancelledSelf = queue.cancel(self);
        cancelledOther = queue.cancel(other);
        ran = true;
    });
    spinUntil([&] { return ran; });
    EXPECT_FALSE(cancelledSelf);
    EXPECT_TRUE(cancelledOther);
    EXPECT_FALSE(queue.cancel(self));
    drain(queue);
    EXPECT_EQ(armedTimers(queue), 0);
    EXPECT_FALSE(otherRan);
}

// Workers post and cancel while the GUI thread arms, fires and stops timers: every task either
// runs once or is cancelled once, and no timer is left behind (the sanitizer builds check the rest).
TEST(QtMainQueue, PostsAndCancelsFromWorkersRaceSafelyWithTheGuiThread) {
    QtMainQueue queue;
    constexpr int workers = 4, perWorker = 200;
    std::atomic<int> ran{0}, cancelled{0}, done{0};
    // Sized before the threads start, and each worker appends to its own row, so the rows need no
    // lock.
    std::vector<std::vector<MainQueue::TaskId>> kept(workers);
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < perWorker; ++i) {
                // Odd i gives a task that may fire during the race, even i one that has to be
                // cancelled.
                const auto id = queue.postAfter(i % 2 ? 0ms : 1h, [&] { ++ran; });
                // About a third of the ids are held back for the GUI thread to cancel later. For w
                // = 0, i = 0 is held with an hour's delay, while i = 3 is held with none and may
                // have run by then.
                if ((i + w) % 3 == 0) kept[w].push_back(id);
                else if (queue.cancel(id)) ++cancelled;
            }
            ++done;
        });
    // Waits by spinning and not by joining first, so that the GUI thread goes on handling timers
    // while the workers post and cancel.
    spinUntil([&] { return done == workers; });
    for (auto& thread : threads) thread.join();
    for (const auto& ids : kept)
        for (const auto id : ids)
            if (queue.cancel(id)) ++cancelled;
    drain(queue);
    // 4 * 200 gives 800 tasks. A lost task makes the sum smaller, and one that both ran and was
    // reported cancelled makes it larger.
    EXPECT_EQ(ran + cancelled, workers * perWorker);
    EXPECT_EQ(armedTimers(queue), 0);
}
