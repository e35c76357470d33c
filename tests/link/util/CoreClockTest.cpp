/*
 * Checks a clock that counts seconds since its last restart. It takes the time from the installed
 * main queue, or from the steady clock if there is none. The installed queue and the start point
 * outlive a single test, so each test sets up its time source and restarts the clock before it
 * reads.
 */
#include "link/util/CoreClock.h"

#include "link/platform/ManualQueue.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kuldar {
namespace {

using namespace std::chrono_literals;

// Runs a test on a queue whose time moves only through advance(). The queue is uninstalled in
// TearDown, before the member is destroyed, so no pointer to a dead queue stays behind.
class CoreClockOnVirtualTime : public testing::Test {
protected:
    void SetUp() override { MainQueue::install(&queue); }
    void TearDown() override { MainQueue::install(nullptr); }
    ManualQueue queue;
};

TEST_F(CoreClockOnVirtualTime, CountsFromTheRestart)
{
    queue.advance(5s);
    restartCoreClock();
    EXPECT_EQ(coreClockSeconds(), 0.0f);
    queue.advance(1500ms);
    EXPECT_FLOAT_EQ(coreClockSeconds(), 1.5f);
    queue.advance(2s);
    EXPECT_FLOAT_EQ(coreClockSeconds(), 3.5f);
    restartCoreClock();
    EXPECT_EQ(coreClockSeconds(), 0.0f);
}

TEST_F(CoreClockOnVirtualTime, CountsWholeMilliseconds)
{
    restartCoreClock();
    // 1999 microseconds count as one whole millisecond. The remaining 999 are not lost: one more
    // microsecond completes the second millisecond.
    queue.advance(1999us);
    EXPECT_FLOAT_EQ(coreClockSeconds(), 0.001f);
    queue.advance(1us);
    EXPECT_FLOAT_EQ(coreClockSeconds(), 0.002f);
}

TEST(CoreClock, ChangingTheTimeSourceMovesTheStartPoint)
{
    MainQueue::install(nullptr);
    restartCoreClock();
    {
        ManualQueue queue;
        queue.advance(100s);
        MainQueue::install(&queue);
        // The steady clock's start point means nothing on the queue's time line.
        EXPECT_EQ(coreClockSeconds(), 0.0f);
        queue.advance(2s);
        EXPECT_FLOAT_EQ(coreClockSeconds(), 2.0f);
        MainQueue::install(nullptr);
    }
    // The switch back moves the start point again. A result under one second shows that the
    // queue's 102 seconds have not leaked into the steady clock's count.
    const float afterSwitch = coreClockSeconds();
    EXPECT_GE(afterSwitch, 0.0f);
    EXPECT_LT(afterSwitch, 1.0f);
}

TEST(CoreClock, SteadyClockWithoutAQueue)
{
    MainQueue::install(nullptr);
    restartCoreClock();
    const float first = coreClockSeconds();
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    EXPECT_GE(coreClockSeconds(), first);
}

}  // namespace
}  // namespace kuldar
