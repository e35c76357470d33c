/*
 * Checks the order and timing of a task queue whose clock moves only when the test advances it.
 * Tasks go in through post or postAfter and run inside runUntilIdle or advance, on the calling
 * thread. The tests note what ran in local variables, so delays of many milliseconds are checked
 * without sleeping.
 */
#include "link/platform/ManualQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace std::chrono_literals;
using kuldar::ManualQueue;

TEST(ManualQueue, RunsPostedTasksInPostOrderOnlyWhenPumped) {
    ManualQueue queue;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) queue.post([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.runUntilIdle(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ManualQueue, RunsDelayedTasksInDueOrderAtTheirVirtualTime) {
    ManualQueue queue;
    const auto start = queue.now();
    std::vector<std::pair<int, ManualQueue::Duration>> ran;
    // Builds a task that notes its tag and the virtual time at which it runs. The tag is copied
    // because the parameter is gone by the time the queue calls the task.
    auto record = [&](int tag) { return [&, tag] { ran.emplace_back(tag, queue.now() - start); }; };
    queue.postAfter(30ms, record(3));
    queue.postAfter(10ms, record(1));
    queue.postAfter(20ms, record(2));
    queue.postAfter(20ms, record(22));  // same due time: post order

    // Pumping runs what is due but does not move the clock, so the delayed tasks stay put.
    EXPECT_EQ(queue.runUntilIdle(), 0u);
    queue.advance(15ms);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], std::make_pair(1, ManualQueue::Duration(10ms)));
    queue.advance(100ms);
    const std::vector<std::pair<int, ManualQueue::Duration>> expected{{1, 10ms}, {2, 20ms}, {22, 20ms}, {3, 30ms}};
    EXPECT_EQ(ran, expected);
    // The clock ends at the full 15 + 100 ms, not at the last task's 30 ms.
    EXPECT_EQ(queue.now() - start, 115ms);
}

TEST(ManualQueue, CancelsOnlyTasksThatHaveNotRun) {
    ManualQueue queue;
    int ran = 0;
    const auto first = queue.postAfter(10ms, [&] { ++ran; });
    const auto second = queue.postAfter(20ms, [&] { ran += 10; });
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(queue.cancel(second));
    EXPECT_FALSE(queue.cancel(second));
    queue.advance(50ms);
    // The tasks add different amounts, so 1 proves that the first ran and the second did not; both
    // together would give 11.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(queue.cancel(first));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(ManualQueue, TasksPostedByTasksRunInTheSamePumpWhenDue) {
    ManualQueue queue;
    std::vector<std::string> log;
    queue.post([&] {
        log.push_back("a");
        queue.post([&] { log.push_back("c"); });
        queue.postAfter(5ms, [&] {
            log.push_back("d");
            queue.postAfter(5ms, [&] { log.push_back("e"); });
        });
    });
    queue.post([&] { log.push_back("b"); });
    queue.runUntilIdle();
    // The nested post goes behind b, which was already waiting, and d stays out because its 5 ms
    // have not passed.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    queue.advance(10ms);  // d at 5 ms posts e for 10 ms, still inside this advance
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(ManualQueue, TaskCanCancelALaterTask) {
    ManualQueue queue;
    bool lateRan = false;
    const auto late = queue.postAfter(10ms, [&] { lateRan = true; });
    queue.postAfter(5ms, [&] { queue.cancel(late); });
    queue.advance(20ms);
    EXPECT_FALSE(lateRan);
}

TEST(ManualQueue, AcceptsPostsFromOtherThreads) {
    ManualQueue queue;
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                queue.post([&] { ++ran; });
                queue.postAfter(1ms, [&] { ++ran; });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // The clock stood still while the threads posted, so one step of 1 ms makes all delayed tasks
    // due. It also runs the immediate ones: 4 threads x 250 rounds x 2 tasks = 2000.
    queue.advance(1ms);
    EXPECT_EQ(ran.load(), 2000);
}
