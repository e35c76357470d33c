/*
 * Drives an updater through scripted steps and checks the events it raises, the order in which
 * steps are performed and destroyed, and its return codes. A table covers runs that need only
 * start and a pump of the clock; the fixture tests below it add triggers, cancel, stop and
 * destruction in mid-run. In each case the recorder subscribes before the start, because steps may
 * finish inside it. A run has one ending at most, succeeded, failed or cancelled, and a stopped
 * one raises none.
 */
#include "firmware/engine/LogStep.h"
#include "firmware/engine/PerformMultiStep.h"
#include "firmware/engine/Updater.h"
#include "tests/firmware/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// Describes a step instead of holding one, because a real step is moved into the strategy and
// destroyed in the run, while the table is constant.
struct StepSpec {
    std::vector<Act> script;
    ScriptedStep::Options options{};
};

struct UpdateCase {
    const char* title;
    std::vector<StepSpec> steps;  // labelled A, B, C...
    Strings events;
    std::string performed;        // the labels in order of perform
};

// Lets GoogleTest print a failing case by its title.
std::ostream& operator<<(std::ostream& out, const UpdateCase& c) { return out << c.title; }

// Each helper sets one option and leaves the others at their defaults, so a table row shows just
// what is special about its step.
ScriptedStep::Options imageData() { return {.imageData = true}; }
ScriptedStep::Options raisingOnTimeout() { return {.raiseOnTimeout = true}; }
ScriptedStep::Options timeoutOf(std::chrono::seconds timeout) { return {.timeout = timeout}; }

// Progress gives the number of steps already left behind, so three steps show 0/3 to 2/3 and the
// last success appears as "succeeded", not 3/3. A step passed over after a non-fatal failure
// counts like a finished one. The performed labels show where a run ended: "AB" with three steps
// means C was not started.
const UpdateCase kUpdateCases[] = {
    {"every step succeeds inside perform", {{{succeeds()}}, {{succeeds()}}, {{succeeds()}}},
     {"progress 0/3", "progress 1/3", "progress 2/3", "succeeded"}, "ABC"},
    {"a non-fatal failure passes the step over", {{{fails(-404, false)}}, {{succeeds()}}, {{succeeds()}}},
     {"progress 0/3", "progress 1/3", "progress 2/3", "succeeded"}, "ABC"},
    {"a fatal failure ends the update", {{{succeeds()}}, {{fails(-402, true)}}, {{succeeds()}}},
     {"progress 0/3", "progress 1/3", "failed -402"}, "AB"},
    {"a step that is never answered times out fatally", {{{succeeds()}}, {{waits()}}, {{succeeds()}}},
     {"progress 0/3", "progress 1/3", "failed -401"}, "AB"},
    {"a time-out of 0 falls due at the next pump", {{{waits()}, timeoutOf(0s)}},
     {"progress 0/1", "failed -401"}, "A"},
    {"an exception leaving perform is a fatal -303", {{{raises()}}, {{succeeds()}}},
     {"progress 0/2", "failed -303"}, "A"},
    {"an exception leaving the time-out is a fatal -303", {{{waits()}, raisingOnTimeout()}, {{succeeds()}}},
     {"progress 0/2", "failed -303"}, "A"},
    {"an exception after the report is only logged", {{{succeedsThenRaises()}}, {{succeeds()}}},
     {"progress 0/2", "progress 1/2", "succeeded"}, "AB"},
    {"a step with image data ends the update on a non-fatal failure",
     {{{succeeds()}}, {{fails(-401, false)}, imageData()}, {{succeeds()}}},
     {"progress 0/3", "progress 1/3", "failed -401"}, "AB"},
    {"a step with image data succeeds like any other", {{{succeeds()}, imageData()}},
     {"progress 0/1", "succeeded"}, "A"},
    {"a waiting step reports waiting and still times out", {{{reportsWaiting()}}},
     {"progress 0/1", "waiting", "failed -401"}, "A"},
};

class UpdateCaseTest : public EngineFixture, public testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateCaseTest, ReportsAsTheStepsDo)
{
    const UpdateCase& c = GetParam();
    auto strategy = std::make_unique<Strategy>();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        // Labels are single letters, 0 giving A and 1 giving B, so that the order of performs can
        // be compared as one short string.
        strategy->addStep(step(std::string(1, static_cast<char>('A' + i)), c.steps[i].script, c.steps[i].options));
    }
    Updater updater(std::move(strategy));
    UpdaterRecorder recorder(updater, static_cast<uint32_t>(c.steps.size()));

    EXPECT_EQ(updater.start(), 0);
    // Lets pending time-outs fall due, and also gives a stray event after the ending the chance to
    // show up in the list.
    pump(60s);

    EXPECT_EQ(recorder.events, c.events);
    std::string performed;
    for (const auto& line : *journal) {
        // The journal holds "destroy" lines as well; only lines starting with "perform " count,
        // and cutting those 8 characters leaves the label.
        if (line.rfind("perform ", 0) == 0) {
            performed += line.substr(8);
        }
    }
    EXPECT_EQ(performed, c.performed);
    EXPECT_FALSE(updater.isRunning());
    // The strategy must be empty after every kind of ending, including those where later steps
    // were not performed.
    EXPECT_TRUE(updater.strategy().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Updater, UpdateCaseTest, testing::ValuesIn(kUpdateCases),
                         [](const testing::TestParamInfo<UpdateCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so spaces become underscores and other signs are dropped: "a
                             // non-fatal failure" gives "a_nonfatal_failure". The names must also
                             // differ from each other.
                             std::string name;
                             for (const char* c = info.param.title; *c != '\0'; ++c) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 } else if (*c == ' ') {
                                     name += '_';
                                 }
                             }
                             return name;
                         });

class UpdaterTest : public EngineFixture {
protected:
    // A strategy of the given steps and its updater with a recorder.
    void build(std::vector<std::unique_ptr<Step>> steps, uint32_t total)
    {
        auto strategy = std::make_unique<Strategy>();
        for (auto& s : steps) {
            strategy->addStep(std::move(s));
        }
        updater = std::make_unique<Updater>(std::move(strategy));
        recorder = std::make_unique<UpdaterRecorder>(*updater, total);
    }

    // The total comes first here because the parameter pack has to be last to be deduced. Steps of
    // different types can be mixed, as each pointer converts to one to the base class.
    template <typename... Steps>
    void build(uint32_t total, Steps... steps)
    {
        std::vector<std::unique_ptr<Step>> list;
        (list.push_back(std::move(steps)), ...);
        build(std::move(list), total);
    }

    Strings events() const { return recorder->events; }

    std::unique_ptr<Updater> updater;
    std::unique_ptr<UpdaterRecorder> recorder;
};

TEST_F(UpdaterTest, ReportsProgressThroughAGroupAndNeverOneBeforeSuccess)
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(step("one", {succeeds()}));
    group->addStep(step("two", {succeeds()}));
    group->addStep(step("three", {succeeds()}));
    build(6, std::make_unique<LogStep>("begin"), std::move(group), std::make_unique<LogStep>("end"));
    // Two log steps, three sub-steps and the group itself make 6.
    EXPECT_EQ(updater->strategy().stepCount(), 6U);

    EXPECT_EQ(updater->start(), 0);

    // The group takes a number of its own before its first sub-step. After 5/6 the last log step
    // finishes, and success is reported in place of 6/6.
    EXPECT_EQ(events(), (Strings{"progress 0/6", "progress 1/6", "progress 2/6", "progress 3/6", "progress 4/6",
                                 "progress 5/6", "succeeded"}));
    EXPECT_TRUE(log.containsInfo("FWU Performing LogStep(begin)"));
    EXPECT_TRUE(log.containsInfo("FWU Performing three"));
    EXPECT_FALSE(updater->isRunning());
}

TEST_F(UpdaterTest, RefusesOperationsThatDoNotFitItsState)
{
    build(1, step("A", {succeedsOnTrigger()}));
    // Before the start there is nothing to stop or cancel; both calls return -501 and write a log
    // line.
    EXPECT_EQ(updater->stop(), -501);
    EXPECT_TRUE(log.containsInfo("Cannot stop updater, not running!"));
    EXPECT_EQ(updater->cancel(), -501);
    EXPECT_TRUE(log.containsInfo("Cannot cancel updater, not running!"));

    EXPECT_EQ(updater->start(), 0);
    // The second start is refused and must not perform A again, which the single journal line
    // below confirms.
    EXPECT_EQ(updater->start(), -500);
    EXPECT_TRUE(log.containsInfo("Cannot start updater, already running!"));
    // Reset and interrupt report 0 but leave the running step alone: it still finishes on the
    // trigger.
    EXPECT_EQ(updater->reset(), 0);
    EXPECT_EQ(updater->interrupt(), 0);
    EXPECT_EQ(*journal, (Strings{"perform A"}));

    trigger.fire();
    EXPECT_EQ(events(), (Strings{"progress 0/1", "succeeded"}));
    EXPECT_EQ(updater->interrupt(), 0);
    // The strategy was emptied by the first run, so this one has no steps left and succeeds at
    // once.
    EXPECT_EQ(updater->start(), 0) << "a finished updater may run again";
    EXPECT_EQ(events().back(), "succeeded");
}

TEST_F(UpdaterTest, SucceedsAtOnceWithoutSteps)
{
    build(0);
    EXPECT_EQ(updater->start(), 0);
    // With no step to announce there is no "progress 0/0", only the ending.
    EXPECT_EQ(events(), (Strings{"succeeded"}));
}

TEST_F(UpdaterTest, TimesOutNotBeforeTheStepsTimeout)
{
    build(1, step("A", {waits()}, {.timeout = 5s}));
    updater->start();
    // After 4.9 s the time-out of 5 s is still open; another 0.2 s makes 5.1 s and passes it.
    pump(4900ms);
    EXPECT_EQ(events(), (Strings{"progress 0/1"}));
    pump(200ms);
    EXPECT_EQ(events(), (Strings{"progress 0/1", "failed -401"}));
    EXPECT_TRUE(log.containsInfo("FWU Failed! Reason:-401, Step: A"));
}

TEST_F(UpdaterTest, StepsFinishInsideAnotherEvent)
{
    build(3, step("A", {succeedsOnTrigger()}), step("B", {failsOnTrigger(-405, false)}),
          step("C", {failsOnTrigger(-400, true)}));
    updater->start();
    pump(1s);
    // Each trigger finishes the step now waiting, and the next one starts within the same call and
    // waits for the next trigger. Three steps therefore need three triggers.
    trigger.fire();
    EXPECT_EQ(events(), (Strings{"progress 0/3", "progress 1/3"}));
    trigger.fire();
    // The non-fatal failure of B shows up only in the log; the listener just sees progress go on
    // to 2/3.
    EXPECT_TRUE(log.containsInfo("Step (B) had a non-fatal failure: -405"));
    trigger.fire();
    EXPECT_EQ(events(), (Strings{"progress 0/3", "progress 1/3", "progress 2/3", "failed -400"}));
    // Each step is destroyed before the next is performed, so nothing it holds overlaps with its
    // successor.
    EXPECT_EQ(*journal, (Strings{"perform A", "destroy A", "perform B", "destroy B", "perform C", "destroy C"}));
}

TEST_F(UpdaterTest, CancelTakesEffectAtTheNextStepBoundary)
{
    build(2, step("A", {succeedsOnTrigger()}), step("B", {succeeds()}));
    updater->start();
    // Cancel only marks the strategy. A keeps running until it finishes, and then B is destroyed
    // without having been performed.
    EXPECT_EQ(updater->cancel(), 0);
    EXPECT_TRUE(updater->strategy().isCancelled());
    trigger.fire();
    EXPECT_EQ(events(), (Strings{"progress 0/2", "cancelled"}));
    EXPECT_EQ(*journal, (Strings{"perform A", "destroy A", "destroy B"}));
    EXPECT_FALSE(updater->isRunning());
}

TEST_F(UpdaterTest, CancelDuringTheLastStepEndsCancelledAfterSuccessOrPassedOverFailure)
{
    // No further step is left to skip, but the cancel still decides the ending, whether the last
    // step succeeds or has a failure that would be passed over.
    for (const Act& end : {succeedsOnTrigger(), failsOnTrigger(-404, false)}) {
        build(1, step("A", {end}));
        updater->start();
        updater->cancel();
        trigger.fire();
        EXPECT_EQ(events(), (Strings{"progress 0/1", "cancelled"}));
    }
}

TEST_F(UpdaterTest, AFatalFailureAfterCancelReportsOnlyTheFailure)
{
    build(2, step("A", {failsOnTrigger(-407, true)}), step("B", {succeeds()}));
    updater->start();
    updater->cancel();
    trigger.fire();
    // The fatal failure wins over the pending cancel, and no "cancelled" follows, so the listener
    // gets a single ending.
    EXPECT_EQ(events(), (Strings{"progress 0/2", "failed -407"}));
}

TEST_F(UpdaterTest, StopDestroysTheStepsWithoutAnyEventOrLateTimeout)
{
    build(2, step("A", {waits()}), step("B", {succeeds()}));
    updater->start();
    // The one pending task is the time-out of A, kept in the queue that all steps share.
    EXPECT_EQ(SharedMessageQueue::shared().pendingCount(), 1U);
    EXPECT_EQ(updater->stop(), 0);
    // Stop must withdraw the time-out together with the step, or the pump below would run it for a
    // step that no longer exists.
    EXPECT_EQ(SharedMessageQueue::shared().pendingCount(), 0U);
    pump(10s);
    // A stopped run raises no ending; the caller has only the return value of stop to go by.
    EXPECT_EQ(events(), (Strings{"progress 0/2"}));
    EXPECT_EQ(*journal, (Strings{"perform A", "destroy A", "destroy B"}));
}

TEST_F(UpdaterTest, DestroyingTheUpdaterWithdrawsThePendingTimeout)
{
    build(1, step("A", {waits()}));
    updater->start();
    // The recorder was built on the updater, so it goes first.
    recorder.reset();
    updater.reset();
    EXPECT_EQ(*journal, (Strings{"perform A", "destroy A"}));
    // A time-out that was not withdrawn would fall due here and reach the destroyed step.
    pump(10s);
}

TEST_F(UpdaterTest, AListenerMayDestroyTheUpdaterWhenItEnds)
{
    // Covers both a success and a fatal failure, since each raises a different event in which a
    // listener may let go of the updater.
    for (const Act& end : {succeedsOnTrigger(), failsOnTrigger(-402, true)}) {
        build(1, step("A", {end}));
        (void)updater->succeeded.subscribe([this](Updater&, const EventArgs&) { updater.reset(); });
        (void)updater->failed.subscribe([this](Updater&, const Updater::FailedEventArgs&) { updater.reset(); });
        updater->start();
        // The updater is destroyed inside this call, while its own code is still on the stack.
        // After raising an ending it must therefore not touch its members or its steps again.
        trigger.fire();
        EXPECT_EQ(updater, nullptr);
    }
}

TEST_F(UpdaterTest, SequenceNumbersCountUpByOne)
{
    // The counter is shared by the whole process and earlier tests may have moved it, so the check
    // is relative to the first number drawn.
    const uint32_t first = Step::nextSequenceNumber();
    EXPECT_EQ(Step::nextSequenceNumber(), first + 1);
    EXPECT_EQ(Step::nextSequenceNumber(), first + 2);
}

}  // namespace
}  // namespace firmware_updater::test
