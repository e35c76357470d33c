/*
 * Runs a group of scripted sub-steps as the only step of an updater and checks how the group's
 * outcome reaches the listener. Steps go into the group, the group into a strategy and the
 * strategy into the updater; the recorder gathers the events and the journal the performs. A
 * non-fatal failure sends the group back to its first sub-step while any of its three retries is
 * left. Fatal failures, time-outs and exceptions end it at once. Steps that do not finish within
 * the start need the trigger or a pump of the clock.
 */
#include "firmware/engine/LogStep.h"
#include "firmware/engine/PerformMultiStep.h"
#include "firmware/engine/Updater.h"
#include "tests/firmware/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// One group of the given sub-steps as the whole strategy, its updater and a recorder.
class PerformMultiStepTest : public EngineFixture {
protected:
    void run(std::vector<std::unique_ptr<ScriptedStep>> steps)
    {
        auto group = std::make_unique<PerformMultiStep>();
        // The group counts as one step beside its sub-steps, so three sub-steps give a total of 4.
        const auto total = static_cast<uint32_t>(steps.size() + 1);
        for (auto& s : steps) {
            group->addStep(std::move(s));
        }
        auto strategy = std::make_unique<Strategy>();
        strategy->addStep(std::move(group));
        updater = std::make_unique<Updater>(std::move(strategy));
        // The recorder must be in place before the start, as scripted steps can finish inside it
        // and their events would be lost.
        recorder = std::make_unique<UpdaterRecorder>(*updater, total);
        updater->start();
    }

    template <typename... Steps>
    void run(Steps... steps)
    {
        // Unique pointers cannot be copied out of a braced list, so they are moved into the vector
        // one at a time, in argument order.
        std::vector<std::unique_ptr<ScriptedStep>> list;
        (list.push_back(std::move(steps)), ...);
        run(std::move(list));
    }

    // Each attempt writes its own journal line, so a retried sub-step is counted once per attempt.
    std::size_t performsOf(const std::string& label) const
    {
        return static_cast<std::size_t>(std::count(journal->begin(), journal->end(), "perform " + label));
    }

    std::unique_ptr<Updater> updater;
    std::unique_ptr<UpdaterRecorder> recorder;
};

TEST_F(PerformMultiStepTest, RetriesFromTheFirstSubStepAndProgressDropsBack)
{
    run(step("one", {succeeds()}), step("two", {fails(-407, false), succeeds()}), step("three", {succeeds()}));

    // The failure of "two" at 2/4 restarts the group at "one", hence the second 1/4. A sub-step
    // that had already succeeded is performed again, while "three" is reached only once.
    EXPECT_EQ(recorder->events, (Strings{"progress 0/4", "progress 1/4", "progress 2/4", "progress 1/4",
                                         "progress 2/4", "progress 3/4", "succeeded"}));
    EXPECT_TRUE(log.containsInfo("FWU Retry Step 1/3"));
    EXPECT_EQ(performsOf("one"), 2U);
    EXPECT_EQ(performsOf("two"), 2U);
    EXPECT_EQ(performsOf("three"), 1U);
}

TEST_F(PerformMultiStepTest, RetriesAreSharedOverTheGroupsLife)
{
    // One retry for the first sub-step leaves two for the second, which fails three times.
    run(step("one", {fails(-403, false), succeeds()}), step("two", {fails(-407, false), fails(-407, false), fails(-405, false), succeeds()}));

    // The failures -403, -407 and -407 use up retries 1 to 3. The next one, -405, finds none left
    // and becomes the group's result, so the last act of "two" is not reached.
    EXPECT_TRUE(log.containsInfo("FWU Retry Step 3/3"));
    EXPECT_FALSE(log.containsInfo("FWU Retry Step 4/3"));
    EXPECT_TRUE(log.containsInfo("FWU Failing without Retry. _retry=1, _retryCount=3/3, eventArgs.fatal=0"));
    EXPECT_EQ(recorder->events.back(), "failed -405");
}

TEST_F(PerformMultiStepTest, UsedUpRetriesFailTheUpdateInsteadOfPassingTheSubStepOver)
{
    run(step("page", {fails(-401, false)}), step("after", {succeeds()}));

    // One first attempt and three retries; the single scripted act repeats each time.
    EXPECT_EQ(performsOf("page"), 4U);
    EXPECT_EQ(performsOf("after"), 0U);
    // A lone step's non-fatal failure lets the update go on with the next step. A group without
    // retries must end it instead, or the update would report success with this work undone.
    EXPECT_EQ(recorder->events.back(), "failed -401");
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "succeeded"), 0);
    EXPECT_TRUE(log.containsInfo("FWU Failed! Reason:-401, Step: PerformMultiStep"));
}

TEST_F(PerformMultiStepTest, AFatalFailureIsNeverRetried)
{
    run(step("one", {succeeds()}), step("two", {fails(-404, true)}), step("three", {succeeds()}));

    EXPECT_EQ(recorder->events, (Strings{"progress 0/4", "progress 1/4", "progress 2/4", "failed -404"}));
    EXPECT_EQ(performsOf("two"), 1U);
    EXPECT_FALSE(log.containsInfo("FWU Retry Step"));
    // The retry count is still 0/3: a fatal failure ends the group although retries are left.
    EXPECT_TRUE(log.containsInfo("_retryCount=0/3, eventArgs.fatal=1"));
}

TEST_F(PerformMultiStepTest, SubStepsFinishOnEventsAndTimeouts)
{
    // The second act of "late" would succeed, so a wrongly made retry would show up as progress
    // and a second perform.
    run(step("event", {succeedsOnTrigger()}), step("late", {waits(), succeeds()}), step("after", {succeeds()}));
    EXPECT_EQ(recorder->events, (Strings{"progress 0/4", "progress 1/4"}));
    // Finishes "event" from outside, which starts "late"; the pump then lets the time-out of
    // "late" pass.
    trigger.fire();
    pump(5s);
    // A time-out is fatal: the group ends with it, without retry.
    EXPECT_EQ(recorder->events, (Strings{"progress 0/4", "progress 1/4", "progress 2/4", "failed -401"}));
    EXPECT_EQ(performsOf("late"), 1U);
    EXPECT_EQ(performsOf("after"), 0U);
}

TEST_F(PerformMultiStepTest, AnExceptionInASubStepFailsTheGroupWithoutRetry)
{
    run(step("one", {succeeds()}), step("raising", {raises()}));
    // An exception leaving a sub-step counts as a fatal failure with the code -303.
    EXPECT_EQ(recorder->events.back(), "failed -303");
    EXPECT_EQ(performsOf("raising"), 1U);
    EXPECT_TRUE(log.containsInfo("FWU Step (raising) raised: scripted failure of raising"));
}

TEST_F(PerformMultiStepTest, AnEmptyGroupSucceedsAtOnce)
{
    PerformMultiStep group;
    bool succeeded = false;
    (void)group.succeeded.subscribe([&](Step&, const EventArgs&) { succeeded = true; });
    // Even without sub-steps the group counts itself as one step until it has finished.
    EXPECT_EQ(group.remaining(), 1U);
    group.run();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(group.remaining(), 0U);
}

TEST_F(PerformMultiStepTest, SubStepsWaitingIsNotPassedOn)
{
    run(step("one", {reportsWaiting()}));
    pump(5s);
    // As a lone step this script would also produce a "waiting" event; inside a group only the
    // progress and the time-out come through.
    EXPECT_EQ(recorder->events, (Strings{"progress 0/2", "progress 1/2", "failed -401"}));
}

TEST_F(PerformMultiStepTest, ALogStepLogsAndSucceedsWithinItsPerform)
{
    LogStep step("Starting the update");
    bool succeeded = false;
    (void)step.succeeded.subscribe([&](Step&, const EventArgs&) { succeeded = true; });
    step.run();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(step.name(), "LogStep(Starting the update)");
    // The step's own text comes after the line that announces its perform.
    EXPECT_EQ(log.infos(), (Strings{"FWU Performing LogStep(Starting the update)", "Starting the update"}));
    // The step finished inside its run, so it must leave no time-out behind in the queue that all
    // steps share.
    EXPECT_EQ(SharedMessageQueue::shared().pendingCount(), 0U);
}

}  // namespace
}  // namespace firmware_updater::test
