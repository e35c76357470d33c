/*
 * Checks the order in which the engine runs, skips and destroys its steps, and when it tells its
 * owner that the sequence has ended. build() fills a strategy with numbered steps whose results
 * are scripted, start() runs them until one waits, and markDoneAsync on that step lets the
 * sequence go on. The steps write their numbers into a journal, which the tests compare with the
 * expected path. Several tests let the strategy be destroyed from inside the engine's own calls,
 * so the order of its last actions matters.
 */
#include "link/init/InitEngine.h"
#include "link/init/InitStrategy.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/ManualQueue.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kuldar {
namespace {

using test::LogCapture;

// What happened to the steps of one sequence, in order.
struct Journal {
    std::vector<int> performed;
    std::vector<int> destroyed;
};

// A step whose perform returns a scripted result; it can report later, or from inside perform.
class ScriptedStep : public InitStep {
public:
    ScriptedStep(Journal& journal, int id, int32_t result) : journal_(journal), id_(id), result_(result) {}
    ~ScriptedStep() override { journal_.destroyed.push_back(id_); }

    int32_t perform() override
    {
        journal_.performed.push_back(id_);
        // The report may advance the engine while this step is still on the stack. Its members are
        // read afterwards, so the engine must not destroy it before perform has returned.
        if (reportInPerform) markDoneAsync(*reportInPerform);
        if (onPerform) onPerform(*this);
        return result_;
    }

    std::optional<int32_t> reportInPerform;
    std::function<void(ScriptedStep&)> onPerform;

private:
    Journal& journal_;
    int id_;
    int32_t result_;
};

// Makes the engine reachable, so that a test can fill it with steps and labels itself.
class TestStrategy : public InitStrategy {
public:
    using InitStrategy::InitStrategy;
    using InitStrategy::engine;
};

class RecordingOwner : public InitStrategyDelegate {
public:
    void handleInitialized() override
    {
        ++initialized;
        // Destroys the strategy during its own notification, while the engine's code is still on
        // the call stack.
        if (destroyStrategy) strategy.reset();
    }
    std::unique_ptr<TestStrategy> strategy;
    bool destroyStrategy = false;
    int initialized = 0;
};

class InitEngineTest : public ::testing::Test {
protected:
    void SetUp() override { MainQueue::install(&queue); }
    void TearDown() override
    {
        // The strategy goes first, while the platform and the queue are still there, because
        // destroying an engine can switch heartbeats off.
        owner.strategy.reset();
        BthPlatform::instance().resetForTesting();
        MainQueue::install(nullptr);
    }

    // Builds a strategy of steps with these perform results; `label` goes in front of that index.
    std::vector<ScriptedStep*> build(const std::vector<int32_t>& results, int labelAt = -1,
                                     const char* label = "finish")
    {
        owner.strategy = std::make_unique<TestStrategy>(&owner);
        std::vector<ScriptedStep*> steps;
        for (std::size_t i = 0; i < results.size(); ++i) {
            // A label marks the step added next, so it goes in just before the step of that index.
            // The default of -1 matches no index.
            if (static_cast<int>(i) == labelAt) owner.strategy->engine().addLabel(label);
            auto step = std::make_unique<ScriptedStep>(journal, static_cast<int>(i), results[i]);
            // The engine owns the step; this pointer is good only until the sequence is cleared.
            steps.push_back(step.get());
            owner.strategy->engine().addStep(std::move(step));
        }
        // The loop does not reach an index equal to the number of steps, so a label behind the
        // last step is added here.
        if (labelAt == static_cast<int>(results.size())) owner.strategy->engine().addLabel(label);
        return steps;
    }

    ManualQueue queue;
    LogCapture log;
    // Declared before the owner and so destroyed after it: the steps write to the journal from
    // their destructors.
    Journal journal;
    RecordingOwner owner;
};

// Short names keep the result tables readable. In them 0 stands for a step that waits for its
// report.
constexpr int32_t D = kInitStepDone;
constexpr int32_t F = kInitStepFailed;

TEST_F(InitEngineTest, EmptySequenceEndsInsideStart)
{
    build({});
    EXPECT_EQ(owner.strategy->start(), 0);
    EXPECT_EQ(owner.initialized, 1);
    EXPECT_FALSE(owner.strategy->isRunning());
}

TEST_F(InitEngineTest, StepsThatFinishAtOnceRunToTheEndInsideStart)
{
    build({D, D, D});
    EXPECT_EQ(owner.strategy->start(), 0);
    EXPECT_EQ(journal.performed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(owner.initialized, 1);
}

TEST_F(InitEngineTest, WaitingStepHoldsTheSequenceUntilItReports)
{
    // Waiting is not tied to 0: 5 also holds the sequence, as a write id does.
    auto steps = build({D, 5, D});
    EXPECT_EQ(owner.strategy->start(), 0);
    EXPECT_EQ(journal.performed, (std::vector<int>{0, 1}));
    EXPECT_EQ(owner.initialized, 0);
    EXPECT_TRUE(owner.strategy->isRunning());

    steps[1]->markDoneAsync(kInitStepError);  // only -2296 counts as a failure
    EXPECT_EQ(journal.performed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(owner.initialized, 1);
}

// Steps ask the robot again only within the sequence's bound, counted from its start.
TEST_F(InitEngineTest, RepeatsAreBoundedFromTheStartOfTheSequence)
{
    EXPECT_FALSE(InitEngine().repeatDeadline());
    // Moves the clock away from its origin before the start and again after it, so only a bound
    // counted from the start gives the expected time.
    queue.advance(std::chrono::seconds(5));
    const auto started = queue.now();
    auto steps = build({5});
    owner.strategy->start();
    queue.advance(std::chrono::seconds(2));
    ASSERT_NE(steps[0]->delegate(), nullptr);
    EXPECT_EQ(steps[0]->delegate()->repeatDeadline(), started + InitEngine::kRepeatBound);
}

TEST_F(InitEngineTest, LateSecondReportOnlyLogs)
{
    auto steps = build({0, 0});
    owner.strategy->start();
    steps[0]->markDoneAsync(0);
    // Step 0 still exists, because finished steps are kept until the whole sequence is cleared.
    // Its delegate is gone after the first report, so this one cannot push step 1 along.
    steps[0]->markDoneAsync(7);
    EXPECT_EQ(journal.performed, (std::vector<int>{0, 1}));
    EXPECT_EQ(log.errors().back(), "*** ERROR *** markDoneAsync no delegate - retVal:7");
    EXPECT_EQ(owner.initialized, 0);
}

TEST_F(InitEngineTest, SecondStartIsRefused)
{
    build({0});
    EXPECT_EQ(owner.strategy->start(), 0);
    // The refusal is the return value 1; the running sequence stays where it was, and step 0 is
    // not performed again.
    EXPECT_EQ(owner.strategy->start(), 1);
    EXPECT_EQ(journal.performed, (std::vector<int>{0}));
    EXPECT_EQ(log.errors().back(), "*** ERROR *** Init engine is already running");
}

// The failure rule: continue at "finish" when it lies ahead of the failed step, else end.
struct FailureCase {
    const char* name;
    // Returned from perform, any of the negative values used here counts as a failure, not only
    // -2296 as in a later report.
    std::vector<int32_t> results;
    int labelAt;
    const char* label;
    bool failLater;  // the failing step waits and reports -2296, instead of failing in perform
    std::vector<int> performed;
    const char* line;
};

class FailureRuleTest : public InitEngineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureRuleTest, ContinuesAtFinishOrEnds)
{
    const FailureCase& c = GetParam();
    auto steps = build(c.results, c.labelAt, c.label);
    owner.strategy->start();
    if (c.failLater) {
        // Finds the first step with result 0, index 2 in LaterBeforeLabel. A case with failLater
        // set must contain one, or the index would lie past the end.
        const auto waiting = std::find(c.results.begin(), c.results.end(), 0) - c.results.begin();
        steps[static_cast<std::size_t>(waiting)]->markDoneAsync(kInitStepFailed);
    }
    EXPECT_EQ(journal.performed, c.performed);
    EXPECT_TRUE(log.containsInfo(c.line)) << c.line;
    EXPECT_EQ(owner.initialized, 1);
}

// In BeforeLabel step 2 fails, so 3 to 5 are skipped and 6 to 8 run. InsideFinishingPart fails at
// 7, behind the label at 6; jumping back would repeat the finishing steps, so the sequence ends.
// In the last case "finishing" is kept as "finishi", which does not match "finish".
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureRuleTest,
    ::testing::Values(
        FailureCase{"BeforeLabel", {D, D, -5, D, D, D, D, D, D}, 6, "finish", false, {0, 1, 2, 6, 7, 8}, "jumping to step 6"},
        FailureCase{"JustBeforeLabel", {D, D, D, D, D, F, D, D, D}, 6, "finish", false, {0, 1, 2, 3, 4, 5, 6, 7, 8}, "jumping to step 6"},
        FailureCase{"LaterBeforeLabel", {D, D, 0, D, D, D, D, D, D}, 6, "finish", true, {0, 1, 2, 6, 7, 8}, "jumping to step 6"},
        FailureCase{"InsideFinishingPart", {D, D, D, D, D, D, D, -1, D}, 6, "finish", false, {0, 1, 2, 3, 4, 5, 6, 7}, "clearing all steps"},
        FailureCase{"NoLabel", {D, F, D}, -1, "finish", false, {0, 1}, "clearing all steps"},
        FailureCase{"LabelAtIndexZero", {F, D, D}, 0, "finish", false, {0}, "clearing all steps"},
        FailureCase{"NameCutToSevenCharacters", {F, D, D}, 1, "finishing", false, {0}, "clearing all steps"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InitEngineTest, ClearingDestroysEveryStepFromTheLast)
{
    build({D, F, D});
    owner.strategy->start();
    // Step 2 is destroyed too, although the failure of step 1 kept it from being performed.
    EXPECT_EQ(journal.destroyed, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(log.errors().back(), "*** ERROR *** Step failed! -2296");
}

TEST_F(InitEngineTest, ReportFromInsidePerformTakesThePlaceOfTheResult)
{
    auto steps = build({0, 0, D, D}, 3);
    steps[0]->reportInPerform = 0;                // finished although perform says "wait"
    steps[1]->reportInPerform = kInitStepFailed;  // failed: on at the label
    owner.strategy->start();
    EXPECT_EQ(journal.performed, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(owner.initialized, 1);
}

// The owner drops the strategy as soon as it hears the end; nothing may be touched afterwards
// (the address sanitizer build catches any use after free).
TEST_F(InitEngineTest, OwnerMayDestroyTheStrategyOnEveryRoadToTheEnd)
{
    owner.destroyStrategy = true;

    build({D, D});  // ends inside start
    EXPECT_EQ(owner.strategy->start(), 0);
    EXPECT_FALSE(owner.strategy);

    auto steps = build({D, 0});  // ends in the last step's report
    owner.strategy->start();
    steps[1]->markDoneAsync(0);
    EXPECT_FALSE(owner.strategy);

    steps = build({D, 0, D});  // the failed step is cleared while it reports
    owner.strategy->start();
    steps[1]->markDoneAsync(kInitStepFailed);
    EXPECT_FALSE(owner.strategy);
    // One notification for each of the three sequences: destroying the strategy must neither lose
    // one nor cause another.
    EXPECT_EQ(owner.initialized, 3);
}

TEST_F(InitEngineTest, DestroyingAWaitingSequenceLogsTheStepStillHeld)
{
    build({0});
    owner.strategy->start();
    owner.strategy.reset();
    // The waiting step still has its delegate when it is destroyed, which its destructor logs. The
    // owner hears nothing, as the sequence did not end.
    EXPECT_EQ(log.errors().back(), "*** ERROR *** ~InitStep delegate dtor err");
    EXPECT_TRUE(log.containsInfo("Dealloc init strategy"));
    EXPECT_EQ(owner.initialized, 0);
}

// Steps that switch the platform heartbeat, reporting to the engine as the heartbeat step does.
TEST_F(InitEngineTest, DestroyedEngineSwitchesOffTheHeartbeatsLeftOn)
{
    // The last step waits, so the engine is destroyed in the middle of the sequence, with
    // heartbeats still to settle.
    auto steps = build({D, D, D, 0});
    auto switcher = [](int32_t kind) {
        return [kind](ScriptedStep& step) {
            Bthp_option(8, kind == 1 ? 1 : 0);
            step.delegate()->heartbeatChanged(kind);
        };
    };
    steps[0]->onPerform = switcher(1);
    steps[1]->onPerform = switcher(1);
    steps[2]->onPerform = switcher(2);
    owner.strategy->start();
    queue.advance(std::chrono::milliseconds(100));
    // Two switched on and one off leave one over, so the single off has not stopped the ticking.
    ASSERT_GT(queue.pendingCount(), 0u);  // the heartbeat is still ticking

    owner.strategy.reset();
    EXPECT_EQ(queue.pendingCount(), 0u);
    const auto infos = log.infos();
    // Two on less one off is one, so exactly one switch-off is expected.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "btle-heartbeat off"), 1);
}

}  // namespace
}  // namespace kuldar
