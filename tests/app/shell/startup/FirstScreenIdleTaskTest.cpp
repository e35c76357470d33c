#include "app/shell/startup/FirstScreenIdleTask.h"

#include "link/platform/ManualQueue.h"

#include <gtest/gtest.h>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

class FirstScreenIdleTaskTest : public ::testing::Test {
protected:
    void SetUp() override { MainQueue::install(&queue); }
    void TearDown() override { MainQueue::install(nullptr); }

    void schedule(MainQueue::Duration quiet) {
        FirstScreenIdleTask::schedule([this] { return firstScreen; }, quiet, [this] { ++runs; });
    }

    ManualQueue queue;
    bool firstScreen = false;
    int runs = 0;
};

}  // namespace

// However long the start-up takes, the task waits for the first screen, then for the quiet while
// counted from the poll that saw it; it runs once.
TEST_F(FirstScreenIdleTaskTest, RunsOnceAQuietWhileAfterTheFirstScreen) {
    schedule(500ms);
    queue.runUntilIdle();
    queue.advance(5s);
    EXPECT_EQ(runs, 0);
    firstScreen = true;
    queue.advance(FirstScreenIdleTask::firstScreenPoll);
    queue.advance(499ms);
    EXPECT_EQ(runs, 0);
    queue.advance(1ms);
    EXPECT_EQ(runs, 1);
    queue.advance(10s);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

// Scheduled with the first screen up already (a chain that ended first), nothing is polled.
TEST_F(FirstScreenIdleTaskTest, AFirstScreenAlreadyUpOnlyWaitsTheQuietWhile) {
    firstScreen = true;
    schedule(1s);
    queue.advance(999ms);
    EXPECT_EQ(runs, 0);
    queue.advance(1ms);
    EXPECT_EQ(runs, 1);
}

// A process whose main queue has gone (the application quitting) schedules nothing.
TEST_F(FirstScreenIdleTaskTest, NothingIsScheduledWithoutAMainQueue) {
    MainQueue::install(nullptr);
    schedule(1s);
    MainQueue::install(&queue);
    queue.advance(10s);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(queue.pendingCount(), 0u);
}
