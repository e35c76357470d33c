// What every step that takes the link's delegate for an API exchange must do, whatever its
// dialogue: pass the link's other reports on, fail when the link goes, ask again when its
// command's write fails or the robot does not answer in time and fail when that keeps happening,
// and always give the delegate back.
#include "link/init/InitEngine.h"
#include "link/init/InitStepSetOutOfBoxStateByApiCommand.h"
#include "link/init/InitStepValidateMainAppByApiCommand.h"
#include "link/init/InitStepValidatePendingUpdateFlagsByApiCommand.h"
#include "link/init/RobotWait.h"
#include "link/init/WriteCommandInitializationStep.h"

#include "tests/link/init/ApiStepFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using Outcome = test::StepRecorder::Outcome;

struct ExchangeKind {
    const char* name;
    std::function<std::unique_ptr<InitStep>(std::shared_ptr<Connection>)> make;
    MainQueue::Duration pause;  // until the first command is written
    uint8_t firstDevice;        // the first command's ids
    uint8_t firstCommand;
    MainQueue::Duration wait = RobotWait::kLimit;  // for the answer to the first command
};

class ApiExchangeStepTest : public test::ApiStepFixture, public ::testing::WithParamInterface<ExchangeKind> {
protected:
    void SetUp() override
    {
        ApiStepFixture::SetUp();
        step = GetParam().make(link);
    }
    // Performs the step and lets its first command go out.
    int32_t start()
    {
        const int32_t result = engine.perform(*step);
        queue.advance(GetParam().pause);
        return result;
    }

    std::unique_ptr<InitStep> step;
};

TEST_P(ApiExchangeStepTest, PassesTheLinksOtherReportsToTheRobotObject)
{
    start();
    ASSERT_NE(link->delegate(), &toy);
    link->setState(Connection::MainAppCorrupt);
    link->characteristicWritten(0, true);
    link->receiveShell({0x41, 0x0A});
    EXPECT_EQ(toy.states, (std::vector<int32_t>{Connection::MainAppCorrupt}));
    EXPECT_EQ(toy.writesCompleted, (std::vector<bool>{true}));
    EXPECT_EQ(toy.shell, (std::vector<uint8_t>{0x41, 0x0A}));
    EXPECT_FALSE(engine.outcome);
}

TEST_P(ApiExchangeStepTest, LostLinkFailsTheStepAndGivesTheDelegateBack)
{
    start();
    link->setState(Connection::Disconnected);
    EXPECT_EQ(toy.states, (std::vector<int32_t>{Connection::Disconnected}));
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    EXPECT_TRUE(link->hasInitFailed());
    EXPECT_EQ(link->delegate(), &toy);
}

// A robot that never answers is asked the same command twice more, each time with the full wait,
// then fails the step (the second processor's own, shorter time-out ends its step as after a
// jump) instead of leaving the sequence waiting; a late answer changes nothing.
TEST_P(ApiExchangeStepTest, SilentRobotIsAskedThreeTimesThenFailsTheStep)
{
    start();
    ASSERT_EQ(link->written.size(), 1u);
    const std::vector<uint8_t> first = link->written.front();
    queue.advance(GetParam().wait * 2);
    EXPECT_FALSE(engine.outcome);
    EXPECT_EQ(link->written, (std::vector<std::vector<uint8_t>>(3, first)));
    queue.advance(GetParam().wait);
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    EXPECT_EQ(std::count(link->written.begin(), link->written.end(), first), 3);
    EXPECT_TRUE(link->hasInitFailed() || link->rebootExpected());
    EXPECT_EQ(link->delegate(), &toy);
    robot.send(test::responseFrame(robot.commands().front(), 0, {0x01}));
    queue.advance(10s);
    EXPECT_EQ(engine.reports, 1);
}

// The robot never got the command: it goes out again at once, and a write that fails every time
// fails the step.
TEST_P(ApiExchangeStepTest, FailedCommandWriteSendsTheCommandAgain)
{
    start();
    const std::vector<uint8_t> first = link->written.front();
    link->characteristicWritten(0, false);
    link->characteristicWritten(0, false);
    EXPECT_FALSE(engine.outcome);
    EXPECT_EQ(link->written, (std::vector<std::vector<uint8_t>>(3, first)));
    link->characteristicWritten(0, false);
    EXPECT_EQ(toy.writesCompleted, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    EXPECT_TRUE(link->hasInitFailed());
    EXPECT_EQ(link->delegate(), &toy);
}

TEST_P(ApiExchangeStepTest, RefusedFirstWriteFailsTheStepAndGivesTheDelegateBack)
{
    link->writeResult = -1001;
    const int32_t result = start();
    EXPECT_TRUE(result < 0 || engine.outcome == Outcome::Failed);
    EXPECT_TRUE(link->hasInitFailed());
    EXPECT_EQ(link->delegate(), &toy);
}

TEST_P(ApiExchangeStepTest, DestroyedStepGivesTheDelegateBackAndStaysQuiet)
{
    engine.perform(*step);
    step.reset();
    EXPECT_EQ(link->delegate(), &toy);
    const auto written = link->written.size();
    queue.advance(10s);
    EXPECT_EQ(link->written.size(), written);
}

// The robot refuses the first command; the step's report ends the only-step sequence, whose
// owner destroys the engine (and with it the step) while the step's codec is still delivering.
TEST_P(ApiExchangeStepTest, StepMayBeDestroyedInsideItsOwnReport)
{
    struct Owner : InitEngineDelegate {
        void engineFinished() override { engine.reset(); }
        std::unique_ptr<InitEngine> engine = std::make_unique<InitEngine>();
    } owner;
    robot.answer(GetParam().firstDevice, GetParam().firstCommand, test::ScriptedRobot::refuse(6));
    owner.engine->addStep(std::move(step));
    owner.engine->setDelegate(&owner);
    owner.engine->start();
    queue.advance(GetParam().pause + 1s);
    EXPECT_FALSE(owner.engine);
    EXPECT_EQ(link->delegate(), &toy);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ApiExchangeStepTest,
    ::testing::Values(
        ExchangeKind{"WriteCommand",
                     [](auto link) { return std::make_unique<WriteCommandInitializationStep>(link, Packet(0x13, 0x0D, 0)); },
                     100ms, 0x13, 0x0D},
        ExchangeKind{"OutOfBox", [](auto link) { return std::make_unique<InitStepSetOutOfBoxStateByApiCommand>(link); }, {}, 0x12, 0x2B},
        ExchangeKind{"ValidateSecondProcessor",
                     [](auto link) { return std::make_unique<InitStepValidateMainAppByApiCommand>(link, 0x12, false, false); },
                     {}, 0x1D, 0x15, InitStepValidateMainAppByApiCommand::kSecondProcessorTimeout},
        ExchangeKind{"PendingUpdates",
                     [](auto link) { return std::make_unique<InitStepValidatePendingUpdateFlagsByApiCommand>(link); }, {}, 0x1D, 0x1B}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kuldar
