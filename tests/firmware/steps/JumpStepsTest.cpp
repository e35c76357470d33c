/*
 * Tests the two steps that move a robot between its main application and its bootloader. Each one
 * looks at the robot's application information to decide whether a command is needed, sends it if
 * so, and takes the robot's disconnection as the sign that it worked. The way to the main
 * application is a write on the DFU control point, the way to the bootloader a command on the API
 * characteristic. Tests set the application that runs and the information value separately, so a
 * robot can claim a mode it is not in.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/VD1JumpToBootloaderStep.h"
#include "firmware/steps/VD1JumpToMainAppStep.h"
#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/ApiV2Processor.h"
#include "tests/firmware/support/DfuEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using Decision = VD1JumpToMainAppStep::Decision;
using kuldar::SimApplication;

// Toy types that the table of cases without a jump passes to addRobot(), since the decision
// depends on the model as well as on the value.
constexpr int32_t kJwModel = 8, kPulsetapsModel = 14;

class JumpStepsTest : public DfuEngineFixture {
protected:
    // The step gets the name and not the peripheral, so the central must already hold a connected
    // robot of that name or the step fails with -402.
    std::unique_ptr<VD1JumpToMainAppStep> toMain(const kuldar::SimRobot& robot)
    {
        return std::make_unique<VD1JumpToMainAppStep>(central, robot.name());
    }
    std::unique_ptr<VD1JumpToBootloaderStep> toBootloader(const kuldar::SimRobot& robot)
    {
        return std::make_unique<VD1JumpToBootloaderStep>(central, robot.name(), 1, processor);
    }

    // The robot's own value, or the test's in its place; connected and unlocked.
    std::shared_ptr<Peripheral> linked(kuldar::SimRobot& robot, SimApplication running,
                                       std::optional<Bytes> information = std::nullopt)
    {
        robot.setApplication(running);
        // No value lets the robot answer for itself, while an empty Bytes is still an override and
        // makes it answer with nothing. Both settings are made before connecting, so the value is
        // in place whenever it is read.
        robot.overrideApplicationInformation(std::move(information));
        const auto peripheral = unlockedNewer(robot);
        // Removes what connecting and unlocking logged, so that later checks on the log concern
        // the step.
        log.clear();
        return peripheral;
    }

    // What the robot got on its API characteristic, read back with a codec of its protocol.
    std::vector<kuldar::DataParsedEventArgs> commandsWritten(kuldar::ApiProcessor& codec) const
    {
        std::vector<kuldar::DataParsedEventArgs> parsed;
        const auto token = codec.DataParsed.subscribe(
            [&parsed](kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args) { parsed.push_back(args); });
        for (const Bytes& value : writtenTo(gatt::apiCharacteristic)) codec.feed(value);
        // The handler refers to the local list, and the codec outlives this call. Left subscribed,
        // it would write into a destroyed list when a test calls this again with the same codec,
        // as the version 2 check does.
        codec.DataParsed.unsubscribe(token);
        return parsed;
    }

    std::shared_ptr<kuldar::SimRobot> robot = addRobot(kPulsetaps);
};

// ---- VD1JumpToMainAppStep ----

struct DecisionCase {
    const char* name;
    Bytes information;
    Decision decision;
};

TEST(JumpToMainAppDecision, FollowsTheValuesLayoutAndTheRobotsModel)
{
    // With six bytes, byte 4 set to 1 means a jump unless byte 3 is 1. With eight, ZU- jumps on 2
    // and 1 in bytes 6 and 7, but byte 4 can turn that into a mere disconnection for some models:
    // 3 does so for JW- and not for P7-, and 4 lets JW- jump. The row with 9 for PT- shows this
    // even where bytes 6 and 7 are 1 and 0.
    const DecisionCase cases[] = {
        {"ZU-0001", {}, Decision::alreadyInMainApp},
        {"ZU-0001", {0x02}, Decision::jump},
        {"ZU-0001", {0x00, 0x05, 0x05}, Decision::alreadyInMainApp},
        {"ZU-0001", {0, 0, 0, 0, 1, 0}, Decision::jump},
        {"ZU-0001", {0, 0, 0, 1, 1, 0}, Decision::alreadyInMainApp},  // the main application runs
        {"ZU-0001", {0, 0, 0, 0, 2, 0}, Decision::alreadyInMainApp},
        {"ZU-0001", {0, 0, 0, 0, 1, 0, 2, 1}, Decision::jump},  // newer layout: bytes 6 and 7
        {"ZU-0001", {0, 0, 0, 0, 1, 0, 1, 1}, Decision::alreadyInMainApp},
        {"ZU-0001", {0, 0, 0, 0, 1, 0, 2, 0}, Decision::alreadyInMainApp},
        {"JW-0001", {0, 0, 0, 0, 3, 0, 2, 1}, Decision::disconnectOnly},
        {"JW-0001", {0, 0, 0, 0, 4, 0, 2, 1}, Decision::jump},
        {"K4-0001", {0, 0, 0, 0, 2, 0, 2, 1}, Decision::disconnectOnly},
        {"P7-0001", {0, 0, 0, 0, 3, 0, 2, 1}, Decision::jump},
        {"PT-0001", {0, 0, 0, 0, 9, 0, 1, 0}, Decision::disconnectOnly},
        {"PT-0001", {0, 0, 0, 0, 1, 0}, Decision::jump},  // the older layout has no such case
    };
    // The table runs inside a single test, so the name and the value in hex are added to tell
    // which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(VD1JumpToMainAppStep::decide(c.information, c.name), c.decision)
            << c.name << " " << bytesToHex(c.information);
    }
}

// In its bootloader, the robot gets the jump command once notifications are on, and its
// disconnection (it restarts) ends the step.
TEST_F(JumpStepsTest, ARobotInItsBootloaderIsToldToJumpAndLeaves)
{
    const auto peripheral = linked(*robot, SimApplication::Bootloader);
    const auto step = toMain(*robot);
    EXPECT_EQ(step->name(), "JumpToMainAppStep(" + robot->name() + ")");
    EXPECT_EQ(runFor(*step, 1s), "succeeded");
    EXPECT_EQ(writtenTo(gatt::dfuControlPoint), std::vector<Bytes>{{0x1E}});
    EXPECT_TRUE(loggedInfo("FWU VD1JumpToMainAppStep Success!  Disconnected from peripheral after jumping to main app."));
    EXPECT_TRUE(leftNothingOn(*peripheral));
    // The step ends as soon as the link drops, while the robot is still restarting; it needs this
    // extra time before the main application runs.
    pump(1s);
    EXPECT_EQ(robot->application(), SimApplication::Main);
}

struct WithoutJumpCase {
    const char* title;
    int32_t toyType;
    Bytes information;
    // True where the step has to close the link itself, false where it leaves the robot connected.
    bool disconnected;
};

std::ostream& operator<<(std::ostream& out, const WithoutJumpCase& c) { return out << c.title; }

class JumpToMainWithoutJumpTest : public JumpStepsTest, public testing::WithParamInterface<WithoutJumpCase> {};

// Nothing is written: the robot runs its main application, or only has to be let go.
TEST_P(JumpToMainWithoutJumpTest, SucceedsWithoutTheJumpCommand)
{
    const auto& c = GetParam();
    const auto other = addRobot(c.toyType);
    // The robot really runs its bootloader in all cases, so it is the overriding value and the
    // model that keep the command from being sent.
    const auto peripheral = linked(*other, SimApplication::Bootloader, c.information);
    EXPECT_EQ(runFor(*toMain(*other), 1s), "succeeded");
    EXPECT_TRUE(writtenTo(gatt::dfuControlPoint).empty());
    EXPECT_EQ(peripheral->getState() == Peripheral::State::disconnected, c.disconnected);
    // On two bools != means exactly one of them: the line must be logged when the robot stays
    // connected and must be missing when it was let go.
    EXPECT_TRUE(loggedInfo("FWU VD1JumpToMainAppStep Succeeded.  Already in the main app.") != c.disconnected);
    EXPECT_TRUE(leftNothingOn(*peripheral));
}

// The two rows that disconnect are told by byte 4, 5 for the Pulsetaps model and 3 for the JW
// model; the first row has 1 in byte 3 and leaves the link alone.
INSTANTIATE_TEST_SUITE_P(
    Values, JumpToMainWithoutJumpTest,
    testing::Values(WithoutJumpCase{"MainApplicationInTheOlderLayout", kPulsetapsModel, {0, 0, 0, 1, 1, 0}, false},
                    WithoutJumpCase{"MusicAccessoryInTheNewerLayout", kPulsetapsModel, {0, 0, 0, 0, 5, 0, 1, 1}, true},
                    WithoutJumpCase{"OldBootloaderOfAJw", kJwModel, {0, 0, 0, 0, 3, 0, 2, 1}, true}),
    [](const auto& info) { return std::string(info.param.title); });

// The robot stays in its main application (it takes no jump there): the step waits for its
// disconnection, and another robot's is not it.
TEST_F(JumpStepsTest, OnlyItsOwnRobotsDisconnectionEndsTheWait)
{
    // The value claims the bootloader, so the step sends its jump, but the main application that
    // really runs ignores it. The link stays up and the step is left waiting.
    const auto peripheral = linked(*robot, SimApplication::Main, Bytes{0, 0, 0, 0, 1, 0});
    const auto step = toMain(*robot);
    StepOutcome outcome(*step);
    step->run();
    pump(1s);
    EXPECT_EQ(writtenTo(gatt::dfuControlPoint), std::vector<Bytes>{{0x1E}});

    const auto other = addRobot(kZuno);
    // The other robot has to be connected first, or dropping it would raise no disconnection for
    // the step to ignore.
    connected(*other);
    other->dropLink();
    pump(1s);
    EXPECT_TRUE(outcome.reports.empty());
    robot->dropLink();
    pump(100ms);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(leftNothingOn(*peripheral));
}

TEST_F(JumpStepsTest, JumpToMainFailsOnItsTimeOutOrWithoutAConnectedRobot)
{
    EXPECT_EQ(runFor(*toMain(*robot)), "failed -402 fatal");  // known to nobody
    const auto peripheral = linked(*robot, SimApplication::Main, Bytes{0, 0, 0, 0, 1, 0});
    const auto step = toMain(*robot);
    StepOutcome outcome(*step);
    step->run();
    // No report at 59 s and a failure by 61 s place the limit at about 60 s.
    pump(59s);
    EXPECT_TRUE(outcome.reports.empty());
    pump(2s);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(loggedInfo("FWU VD1JumpToMainAppStep Failed On Timeout."));
    EXPECT_TRUE(leftNothingOn(*peripheral));

    robot->dropLink();
    pump(100ms);
    // The central has seen this robot before, yet the code is the same as for an unknown one: what
    // counts is a connection at the moment the step runs.
    EXPECT_EQ(runFor(*toMain(*robot)), "failed -402 fatal");
    EXPECT_TRUE(loggedError("FWU VD1JumpToMainAppStep Failed! No Peripheral connected."));
}

// ---- VD1JumpToBootloaderStep ----

struct ModeCase {
    const char* title;
    Bytes information;
    // What the step should conclude from the value. The simulated robot runs its main application
    // in each case.
    bool inBootloader;
};

std::ostream& operator<<(std::ostream& out, const ModeCase& c) { return out << c.title; }

class JumpToBootloaderModeTest : public JumpStepsTest, public testing::WithParamInterface<ModeCase> {};

// In the bootloader nothing is written; from the main application the command goes out, the
// robot answers and restarts, and the step ends on the disconnection.
TEST_P(JumpToBootloaderModeTest, ReadsTheModeAndCommandsTheBootloaderOnlyFromTheMainApplication)
{
    const auto& c = GetParam();
    const auto peripheral = linked(*robot, SimApplication::Main, c.information);
    const auto step = toBootloader(*robot);
    EXPECT_EQ(step->name(), "VD1JumpToBootloaderStep");
    EXPECT_EQ(runFor(*step, 1s), "succeeded");
    EXPECT_EQ(writtenTo(gatt::apiCharacteristic).size(), c.inBootloader ? 0U : 1U);
    // When no jump is needed the link is left up; otherwise the robot's restart, and with it the
    // end of the link, is part of success.
    EXPECT_EQ(peripheral->getState() == Peripheral::State::connected, c.inBootloader);
    EXPECT_TRUE(listensToNothing(*peripheral));
    if (!c.inBootloader) {
        EXPECT_TRUE(loggedInfo("FWU VD1JumpToBootloaderStep Disconnecting."));
        // The restart goes on after the step has ended, so the new application can be checked only
        // after some more time.
        pump(1s);
        EXPECT_EQ(robot->application(), SimApplication::Bootloader);
    }
}

// The eight-byte rows reach the bootloader verdict in two ways, through 1 and 1 in bytes 6 and 7
// or through 1 in byte 4. An empty value counts as the main application, so the command is still
// sent.
INSTANTIATE_TEST_SUITE_P(
    Values, JumpToBootloaderModeTest,
    testing::Values(ModeCase{"NewerLayoutInTheBootloader", {0, 0, 0, 0, 0, 0, 1, 1}, true},
                    ModeCase{"OlderLayoutInTheBootloader", {0, 0, 0, 0, 1, 0, 0, 0}, true},
                    ModeCase{"ThreeBytesMainApplication", {0x00, 0x05, 0x05}, false},
                    ModeCase{"OneByteBootloader", {0x02}, true},
                    ModeCase{"EmptyMainApplication", {}, false}),
    [](const auto& info) { return std::string(info.param.title); });

// Version 2.1 frames name the radio processor (target 1); version 2 frames name none.
TEST_F(JumpStepsTest, TheCommandTargetsTheRadioProcessorInVersion21Frames)
{
    // No value is given here, so the step decides from what the simulated robot itself reports.
    linked(*robot, SimApplication::Main);
    EXPECT_EQ(runFor(*toBootloader(*robot), 1s), "succeeded");
    kuldar::ApiV21Processor version21;
    const auto written = commandsWritten(version21);
    // Has to stop the test on failure, since the lines below index the first entry.
    ASSERT_EQ(written.size(), 1U);
    EXPECT_EQ(written[0].deviceId, 0x1D);
    EXPECT_EQ(written[0].commandId, 0x05);
    EXPECT_TRUE(written[0].data.empty());
    EXPECT_EQ(written[0].targetId, 0x01);

    const auto zuno = addRobot(kZuno);
    log.clear();
    linked(*zuno, SimApplication::Main);
    EXPECT_EQ(runFor(*toBootloader(*zuno), 1s), "succeeded");
    kuldar::ApiV2Processor version2;
    ASSERT_EQ(commandsWritten(version2).size(), 1U);
    // The frame carries no target, and 0xFF is what the parsed arguments hold in that case.
    EXPECT_EQ(commandsWritten(version2)[0].targetId, 0xFF);
}

TEST_F(JumpStepsTest, AnErrorAnswerFails400)
{
    // Makes the robot answer the jump command, device 0x1D and command 0x05, with an error. It
    // must be in place before the step sends the command.
    robot->responder().add(0x1D, 0x05,
                           [](const kuldar::SimCommand&) { return kuldar::SimAnswer{kuldar::SimAnswer::kCommandFailed, {}, {}}; });
    const auto peripheral = linked(*robot, SimApplication::Main);
    EXPECT_EQ(runFor(*toBootloader(*robot), 1s), "failed -400 fatal");
    EXPECT_TRUE(listensToNothing(*peripheral));
    // The robot refused and did not restart, so it is still in its main application when the step
    // has failed.
    EXPECT_EQ(robot->application(), SimApplication::Main);
}

// A robot that never answers is let go all the same: the step succeeds on the disconnection.
TEST_F(JumpStepsTest, ATimeOutWithTheRobotConnectedDisconnectsIt)
{
    // The processor takes the command but gives no answer, so the step can only go on through its
    // own time-out, which falls within the 6 s below.
    robot->faults().silentProcessors = {kuldar::SimModel::kPrimaryProcessor};
    const auto peripheral = linked(*robot, SimApplication::Main);
    EXPECT_EQ(runFor(*toBootloader(*robot), 6s), "succeeded");
    EXPECT_EQ(peripheral->getState(), Peripheral::State::disconnected);
    EXPECT_TRUE(listensToNothing(*peripheral));

    // The success above left the robot disconnected, so a second step finds no connection and
    // fails at once instead of waiting.
    EXPECT_EQ(runFor(*toBootloader(*robot)), "failed -402 fatal");
}

}  // namespace
}  // namespace firmware_updater::test
