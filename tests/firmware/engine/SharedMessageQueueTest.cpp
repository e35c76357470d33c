/*
 * Checks a queue of delayed tasks that runs work only when process is called. Adding a task gives
 * back a handle that can withdraw it while it is pending; a pass runs the tasks that are due, in
 * ascending order of id. The fixture installs a manual clock as the main queue, so tests move time
 * forward themselves instead of sleeping. The last test goes without it and relies on steady time.
 */
#include "firmware/engine/SharedMessageQueue.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

class SharedMessageQueueTest : public testing::Test {
protected:
    SharedMessageQueueTest() { kuldar::MainQueue::install(&clock); }
    // Takes the clock out of the global slot before the member itself is destroyed, so no dangling
    // pointer stays behind.
    ~SharedMessageQueueTest() override { kuldar::MainQueue::install(nullptr); }

    SharedMessageQueue::Action note(std::string text)
    {
        // The text is copied into the action, which runs after this function has returned.
        return [this, text] { ran.push_back(text); };
    }

    kuldar::ManualQueue clock;
    SharedMessageQueue queue;
    Strings ran;
};

TEST_F(SharedMessageQueueTest, RunsDueTasksByIdNotByDueTime)
{
    queue.process();
    queue.add(note("first, due later"), 5s);
    queue.add(note("second, due sooner"), 1s);
    queue.add(note("third, not due"), 6s);
    // At 5 s both the 5 s and the 1 s task are due. The first runs first because of its lower id,
    // and the 6 s task stays pending.
    clock.advance(5s);
    queue.process();
    EXPECT_EQ(ran, (Strings{"first, due later", "second, due sooner"}));
    EXPECT_EQ(queue.pendingCount(), 1U);
}

TEST_F(SharedMessageQueueTest, ATaskRunsAtTheFirstPassAtOrAfterItsDelay)
{
    queue.add(note("three seconds"), 3s);
    // One millisecond short of the delay nothing runs; at exactly 3000 ms the task is due.
    clock.advance(2999ms);
    queue.process();
    EXPECT_TRUE(ran.empty());
    clock.advance(1ms);
    queue.process();
    EXPECT_EQ(ran, (Strings{"three seconds"}));
    queue.process();
    EXPECT_EQ(ran.size(), 1U);
}

TEST_F(SharedMessageQueueTest, ATaskAddedDuringAPassWaitsForTheNext)
{
    queue.add([this] {
        ran.push_back("outer");
        // The delay of 0 makes the inner task due at once, yet it waits for the next pass. A task
        // that adds itself again therefore cannot keep one pass going forever.
        queue.add(note("inner"), 0s);
    }, 0s);
    queue.process();
    EXPECT_EQ(ran, (Strings{"outer"}));
    queue.process();
    EXPECT_EQ(ran, (Strings{"outer", "inner"}));
}

TEST_F(SharedMessageQueueTest, RemovingChangesOnlyPendingTasks)
{
    auto gone = queue.add(note("removed"), 0s);
    auto kept = queue.add(note("kept"), 0s);
    queue.remove(gone);
    queue.process();
    queue.remove(kept);  // already run
    queue.remove(nullptr);
    SharedMessageQueue other;
    queue.remove(other.add(note("elsewhere"), 0s));  // never added here
    queue.add(note("later"), 0s);
    queue.process();
    EXPECT_EQ(ran, (Strings{"kept", "later"}));
}

TEST_F(SharedMessageQueueTest, ATaskRemovedByAnEarlierTaskOfTheSamePassDoesNotRun)
{
    // The owner withdraws its task when it goes; running it then would reach a destroyed owner.
    auto owner = std::make_shared<std::string>("owner");
    // The first task captures this variable by reference while it is still empty; by the time the
    // pass runs, it holds the second task.
    std::shared_ptr<SharedMessageQueue::Task> timeout;
    queue.add([&] {
        queue.remove(timeout);
        owner.reset();
    }, 0s);
    timeout = queue.add([&] { ran.push_back(*owner); }, 0s);
    queue.process();
    EXPECT_TRUE(ran.empty());
}

TEST_F(SharedMessageQueueTest, IdsWrapAndStillRunInAscendingOrder)
{
    // Ids start at the largest 32-bit value, so the second task wraps to 0 and runs before the one
    // added earlier.
    SharedMessageQueue wrapping(std::numeric_limits<uint32_t>::max());
    const auto last = wrapping.add(note("id max"), 0s);
    const auto wrapped = wrapping.add(note("id 0"), 0s);
    EXPECT_EQ(last->id(), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(wrapped->id(), 0U);
    wrapping.process();
    EXPECT_EQ(ran, (Strings{"id 0", "id max"}));
}

TEST_F(SharedMessageQueueTest, AnExceptionLeavingATaskIsLoggedAndThePassGoesOn)
{
    kuldar::test::LogCapture log;
    queue.add([] { throw std::runtime_error("broken"); }, 0s);
    queue.add(note("next"), 0s);
    // The exception must not leave the pass, or the tasks behind it would not run.
    EXPECT_NO_THROW(queue.process());
    EXPECT_EQ(ran, (Strings{"next"}));
    EXPECT_TRUE(log.containsInfo("raised: broken"));
}

TEST(SharedMessageQueueClockTest, UsesSteadyTimeWithoutAMainQueue)
{
    SharedMessageQueue queue;
    bool ran = false;
    // Delays of 0 and one hour keep the result independent of how fast the test runs.
    queue.add([&] { ran = true; }, 0s);
    queue.add([] { FAIL() << "not due for an hour"; }, 3600s);
    queue.process();
    EXPECT_TRUE(ran);
    EXPECT_EQ(queue.pendingCount(), 1U);
}

}  // namespace
}  // namespace firmware_updater
