#include "app/platform/QtMainQueue.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using kuldar::QtMainQueue;

using kuldar::test::spinUntil;

TEST(QtMainQueue, RunsTaskPostedFromWorkerOnGuiThread) {
    QtMainQueue queue;
    std::atomic<bool> ran{false};
    QThread* ranOn = nullptr;
    std::thread worker([&] {
        queue.post([&] {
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
    const auto cancelled = queue.postAfter(0ms, [&] { order.push_back(-1); });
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
