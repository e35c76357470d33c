/*
 * Plays the robot's side of three start-up steps and checks what each step asks, in what order,
 * how it ends and what it leaves on the link. A test first scripts an answer per device and
 * command id, then performs the step, then runs the queue, which is what carries the dialogue
 * forward. Commands left without a script stay unanswered, so advancing the queue by set times
 * exercises the time-outs and repeats. The findings are kept on the link, while the recorder in
 * place of the engine holds the outcome.
 */
#include "link/init/InitStepSetOutOfBoxStateByApiCommand.h"
#include "link/init/InitStepValidateMainAppByApiCommand.h"
#include "link/init/InitStepValidatePendingUpdateFlagsByApiCommand.h"
#include "link/init/RobotWait.h"

#include "tests/link/init/ApiStepFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::ScriptedRobot;
using test::SeenCommand;
using test::StepRecorder;
using Outcome = StepRecorder::Outcome;

constexpr auto Yes = TriState::Yes;
constexpr auto No = TriState::No;
// Stands for a finding the step never reached, which differs from a No: a refused or silent robot
// must leave it so.
constexpr auto Unset = TriState::Unset;

class DialogueTest : public test::ApiStepFixture {
protected:
    // Compares all three findings together, so a case also proves that the step left alone those
    // it had no grounds to change.
    void expectFindings(TriState inBootloader, TriState corrupt, bool rebootExpected)
    {
        EXPECT_EQ(link->inBootloader(), inBootloader);
        EXPECT_EQ(link->mainAppCorrupt(), corrupt);
        EXPECT_EQ(link->rebootExpected(), rebootExpected);
    }
};

// --- Main application validation ---

struct ValidateCase {
    const char* name;
    // Id of the processor that is asked; it goes out as the command's target and appears in
    // decimal in the log, so 0x12 reads as "Target 18".
    uint8_t target;
    // False keeps the step from making a processor with a valid application jump; it then goes on
    // to force an update instead.
    bool jump;
    // Chooses the jump command: true sends 0x11/0x49, false sends 0x1D/0x1C, both with the data
    // 0x01.
    bool systemInfoJump;
    std::optional<std::vector<uint8_t>> inMainApp;  // the robot's answers; none: refused
    std::optional<std::vector<uint8_t>> mainAppValid;
    // The complete exchange in order; one command too many fails the case just as a missing one
    // does.
    std::vector<SeenCommand> commands;
    // A jump counts as Failed although the application is valid, because the sequence cannot go on
    // through a restart; rebootExpected tells this apart from a real failure.
    Outcome outcome;
    TriState inBootloader;
    TriState corrupt;
    bool rebootExpected;
    const char* line;
};

class ValidateMainAppTest : public DialogueTest, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(ValidateMainAppTest, FollowsTheRobotsAnswers)
{
    const ValidateCase& c = GetParam();
    // An absent value becomes a refusal with code 6, whereas an empty vector is a successful
    // answer that carries no data. The two lead to different findings, so they must not be merged.
    auto answer = [](const std::optional<std::vector<uint8_t>>& data) {
        return data ? ScriptedRobot::respond(*data) : ScriptedRobot::refuse(6);
    };
    robot.answer(0x1D, 0x15, answer(c.inMainApp));
    robot.answer(0x11, 0x43, answer(c.mainAppValid));
    // Follow-up commands succeed in every case, needed or not. This hides nothing, since the
    // commands actually sent are compared in full below. The pairs hold ints, hence the casts.
    for (auto [device, command] : {std::pair{0x11, 0x49}, {0x1D, 0x1C}, {0x1D, 0x1A}, {0x11, 0x2B}}) {
        robot.answer(static_cast<uint8_t>(device), static_cast<uint8_t>(command), ScriptedRobot::respond());
    }

    InitStepValidateMainAppByApiCommand step(link, c.target, c.jump, c.systemInfoJump);
    // Zero is expected even where the step fails later: failures in the dialogue arrive through
    // the reported outcome, not through this return value.
    EXPECT_EQ(engine.perform(step), 0);
    queue.runUntilIdle();

    EXPECT_EQ(test::seen(robot.commands()), c.commands);
    EXPECT_EQ(engine.outcome, c.outcome);
    expectFindings(c.inBootloader, c.corrupt, c.rebootExpected);
    EXPECT_TRUE(log.containsInfo(std::string("Core | InitStepValidateMainAppByApiCommand | ") + c.line)) << c.line;
    // Whatever the ending, the robot object must be the link's delegate again, or it would miss
    // later reports.
    EXPECT_EQ(link->delegate(), &toy);
}

const std::vector<uint8_t> kOne{0x01};
const std::vector<uint8_t> kZero{0x00};
// The fields are device id, command id, target processor and data.
const SeenCommand kIsInMainApp11{0x1D, 0x15, 0x11, {}};
const SeenCommand kIsValid11{0x11, 0x43, 0x11, {}};
const SeenCommand kIsValid12{0x11, 0x43, 0x12, {}};

// The second question is asked only when the first answer is not 0x01. With 0x00 then 0x00 the
// application is corrupt and the bootloader finding is No; with 0x00 then 0x01 it is valid but not
// running, so the finding is Yes and a jump or forced update follows. RefusedCommand shows that
// the first answer alone records nothing: both findings stay Unset.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateMainAppTest,
    ::testing::Values(
        ValidateCase{"InMainApp", 0x11, true, true, kOne, kOne, {kIsInMainApp11}, Outcome::Done, No, No, false,
                     "In Main App"},
        ValidateCase{"CorruptMainApp", 0x11, true, true, kZero, kZero, {kIsInMainApp11, kIsValid11}, Outcome::Failed,
                     No, Yes, false, "Main App CORRUPT"},
        ValidateCase{"AnswersWithoutDataCountAsNotOne", 0x11, true, true, std::vector<uint8_t>{},
                     std::vector<uint8_t>{}, {kIsInMainApp11, kIsValid11}, Outcome::Failed, No, Yes, false,
                     "Main App CORRUPT"},
        ValidateCase{"JumpBySystemInfo", 0x11, true, true, kZero, kOne,
                     {kIsInMainApp11, kIsValid11, {0x11, 0x49, 0x11, {0x01}}}, Outcome::Failed, Yes, No, true,
                     "Received JumpToMainApp Response"},
        ValidateCase{"JumpByInfoCommand", 0x11, true, false, kZero, kOne,
                     {kIsInMainApp11, kIsValid11, {0x1D, 0x1C, 0x11, {0x01}}}, Outcome::Failed, Yes, No, true,
                     "Received JumpToMainApp Response"},
        ValidateCase{"SecondProcessorForcesAnUpdate", 0x12, false, false, kZero, kOne,
                     {{0x1D, 0x15, 0x12, {}}, {0x11, 0x43, 0x12, {}}, {0x1D, 0x1A, 0x11, {0x01, 0x02}},
                      {0x11, 0x2B, 0x11, {}}},
                     Outcome::Done, Yes, No, true, "Target 18 in bootloader, but should not jump to Main App"},
        ValidateCase{"RefusedCommand", 0x11, true, true, kZero, std::nullopt, {kIsInMainApp11, kIsValid11},
                     Outcome::Failed, Unset, Unset, false, "API Processor | API Error | DID: 11 | CID: 43"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogueTest, CorruptMainAppReachesTheRobotObjectAsState5)
{
    robot.answer(0x1D, 0x15, ScriptedRobot::respond(kZero));
    robot.answer(0x11, 0x43, ScriptedRobot::respond(kZero));
    InitStepValidateMainAppByApiCommand step(link, 0x11, true, true);
    engine.perform(step);
    queue.runUntilIdle();
    // The step is the link's delegate while it runs, so this also checks that the state is passed
    // on, exactly once and with no other state beside it.
    EXPECT_EQ(toy.states, (std::vector<int32_t>{Connection::MainAppCorrupt}));
}

// The second processor is asked again on its own, shorter time-out; only when it stays silent
// through every try is its first processor made to jump.
TEST_F(DialogueTest, SilentSecondProcessorMakesTheFirstJumpAndEndsTheStep)
{
    InitStepValidateMainAppByApiCommand step(link, 0x12, false, false);
    engine.perform(step);
    // With nothing scripted, the question goes out at 0, 1 and 2 time-outs, and the third wait
    // ends at 3. One millisecond earlier all three tries are out and nothing is decided yet.
    queue.advance(3 * InitStepValidateMainAppByApiCommand::kSecondProcessorTimeout - 1ms);
    EXPECT_EQ(test::seen(robot.commands()), (std::vector<SeenCommand>(3, SeenCommand{0x1D, 0x15, 0x12, {}})));
    EXPECT_FALSE(engine.outcome);

    queue.advance(1ms);
    ASSERT_EQ(robot.commands().size(), 4u);
    // The jump is addressed to 0x11, not to the silent 0x12, and the step ends in the same
    // millisecond without waiting for an answer to it.
    EXPECT_EQ(test::seen(robot.commands())[3], (SeenCommand{0x1D, 0x1C, 0x11, {0x01}}));
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    expectFindings(Yes, No, true);
    EXPECT_EQ(link->delegate(), &toy);

    // A late answer is the robot object's business now.
    robot.send(test::responseFrame(robot.commands()[0], 0, kOne));
    queue.runUntilIdle();
    // The delegate has been given back, so the answer lands here and cannot make the step report a
    // second time.
    EXPECT_FALSE(toy.api.empty());
    EXPECT_EQ(engine.reports, 1);
}

// The processor answered, so its first processor is not made to jump; when it then falls
// silent, the step asks it again and gives up on it like on any robot that stops answering.
TEST_F(DialogueTest, AnswerInTimeStopsTheSecondProcessorsTimeout)
{
    robot.answer(0x1D, 0x15, ScriptedRobot::respond(kZero));  // then silent on IsMainAppValid
    InitStepValidateMainAppByApiCommand step(link, 0x12, false, false);
    engine.perform(step);
    // By now the first question has been answered and the second sent once; neither a repeat nor a
    // jump may have gone out.
    queue.advance(2999ms);
    EXPECT_EQ(robot.commands().size(), 2u);
    EXPECT_FALSE(engine.outcome);
    // Long enough for all three tries of the second question. Unlike total silence, this ends as a
    // failed initialisation with no findings and no jump.
    queue.advance(10s);
    EXPECT_EQ(test::seen(robot.commands()),
              (std::vector<SeenCommand>{{0x1D, 0x15, 0x12, {}}, kIsValid12, kIsValid12, kIsValid12}));
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    EXPECT_TRUE(link->hasInitFailed());
    expectFindings(Unset, Unset, false);
}

// A command whose answer is lost goes out again as it was, and the dialogue goes on from its
// answer.
TEST_F(DialogueTest, LostAnswerIsAskedForAgainAndTheDialogueGoesOn)
{
    int asked = 0;
    robot.answer(0x1D, 0x15, ScriptedRobot::respond(kZero));
    // Returning no frames plays the lost answer; from the second request on, the usual response is
    // built from the command received. The counter is captured by reference, so it has to outlive
    // the queue's run.
    robot.answer(0x11, 0x43, [&asked](const DataParsedEventArgs& command) {
        return ++asked == 1 ? std::vector<test::Frame>{} : ScriptedRobot::respond(kOne)(command);
    });
    robot.answer(0x1D, 0x1A, ScriptedRobot::respond());
    robot.answer(0x11, 0x2B, ScriptedRobot::respond());
    InitStepValidateMainAppByApiCommand step(link, 0x12, false, false);
    engine.perform(step);
    // One full wait brings the repeat, and the extra second leaves room for the remaining
    // commands, which are answered.
    queue.advance(RobotWait::kLimit + 1s);
    // Only the unanswered question appears twice; the dialogue does not start over from the first
    // one.
    EXPECT_EQ(test::seen(robot.commands()),
              (std::vector<SeenCommand>{{0x1D, 0x15, 0x12, {}}, kIsValid12, kIsValid12,
                                        {0x1D, 0x1A, 0x11, {0x01, 0x02}}, {0x11, 0x2B, 0x11, {}}}));
    EXPECT_EQ(engine.outcome, Outcome::Done);
    EXPECT_FALSE(link->hasInitFailed());
    expectFindings(Yes, No, true);
}

// A jump restarts the processor: its request goes out once, answered or not.
TEST_F(DialogueTest, UnansweredJumpIsNotRepeated)
{
    robot.answer(0x1D, 0x15, ScriptedRobot::respond(kZero));
    robot.answer(0x11, 0x43, ScriptedRobot::respond(kOne));
    InitStepValidateMainAppByApiCommand step(link, 0x11, true, true);
    engine.perform(step);
    // Far beyond the waits after which a question would be repeated, so a second jump would show
    // up in the list.
    queue.advance(30s);
    EXPECT_EQ(test::seen(robot.commands()),
              (std::vector<SeenCommand>{kIsInMainApp11, kIsValid11, {0x11, 0x49, 0x11, {0x01}}}));
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    EXPECT_TRUE(link->hasInitFailed());
}

// --- Out-of-box state ---

TEST_F(DialogueTest, OutOfBoxAlreadyOffFinishesWithoutFurtherCommands)
{
    robot.answer(0x12, 0x2B, ScriptedRobot::respond({0x00}));
    InitStepSetOutOfBoxStateByApiCommand step(link);
    engine.perform(step);
    queue.runUntilIdle();
    // An answer of 0x00 ends the step at once: nothing is switched off and no configuration is
    // written.
    EXPECT_EQ(test::seen(robot.commands()), (std::vector<SeenCommand>{{0x12, 0x2B, 0x11, {}}}));
    EXPECT_EQ(engine.outcome, Outcome::Done);
    EXPECT_TRUE(log.containsInfo("Core | InitStepSetOutOfBoxStateByApiCommand | OOB Disabled"));
}

TEST_F(DialogueTest, OutOfBoxOnIsSwitchedOffAndConfigWrittenAfterTheRobotsMessage)
{
    robot.answer(0x12, 0x2B, ScriptedRobot::respond({0x01}));
    robot.answer(0x12, 0x2E, ScriptedRobot::respond());
    robot.answer(0x11, 0x2B, ScriptedRobot::respond());
    InitStepSetOutOfBoxStateByApiCommand step(link);
    engine.perform(step);
    queue.runUntilIdle();
    EXPECT_EQ(test::seen(robot.commands()),
              (std::vector<SeenCommand>{{0x12, 0x2B, 0x11, {}}, {0x12, 0x2E, 0x11, {0x00}}}));
    // The response to the switch-off command is not enough. The step stays open until the robot
    // sends its own 0x12/0x2D message, and only then writes the configuration.
    EXPECT_FALSE(engine.outcome);

    robot.send(test::messageFrame(0x12, 0x2D, {}));
    queue.runUntilIdle();
    EXPECT_EQ(test::seen(robot.commands()).back(), (SeenCommand{0x11, 0x2B, 0x11, {}}));
    EXPECT_EQ(engine.outcome, Outcome::Done);
    // Each line is looked up by itself, so their order in the log is not checked.
    for (const char* line : {"API Processor | Data Parsed | DID: 12 | CID: 2D", "Received SetOutOfBoxState (UDO) Async",
                             "Write Config", "Received WriteConfig Response"}) {
        EXPECT_TRUE(log.containsInfo(std::string("Core | InitStepSetOutOfBoxStateByApiCommand | ") + line)) << line;
    }
}

TEST_F(DialogueTest, RefusedOutOfBoxCommandMarksTheMainAppCorrupt)
{
    robot.answer(0x12, 0x2B, ScriptedRobot::refuse(3));
    InitStepSetOutOfBoxStateByApiCommand step(link);
    engine.perform(step);
    queue.runUntilIdle();
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    // Here a refusal counts as a corrupt application, whereas the validation and pending-update
    // steps leave that finding Unset when refused.
    EXPECT_EQ(link->mainAppCorrupt(), Yes);
    EXPECT_TRUE(log.containsInfo(
        "Core | InitStepSetOutOfBoxStateByApiCommand | API Processor | API Error | Setting Corrupt Flag"));
}

// --- Pending processor updates ---

struct PendingCase {
    const char* name;
    // Holds the whole answer rather than its data, so that a case can also refuse.
    ScriptedRobot::Answer answer;
    Outcome outcome;
    TriState corrupt;
};

class PendingUpdatesTest : public DialogueTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingUpdatesTest, OnlyAnEmptyAnswerPasses)
{
    robot.answer(0x1D, 0x1B, GetParam().answer);
    InitStepValidatePendingUpdateFlagsByApiCommand step(link);
    engine.perform(step);
    queue.runUntilIdle();
    EXPECT_EQ(test::seen(robot.commands()), (std::vector<SeenCommand>{{0x1D, 0x1B, 0x11, {}}}));
    EXPECT_EQ(engine.outcome, GetParam().outcome);
    EXPECT_EQ(link->mainAppCorrupt(), GetParam().corrupt);
}

// It is the presence of data that counts, not its value: a single 0x00 already fails the step and
// marks the application corrupt. A refusal fails it too, but says nothing about the application.
INSTANTIATE_TEST_SUITE_P(Cases, PendingUpdatesTest,
                         ::testing::Values(PendingCase{"None", ScriptedRobot::respond(), Outcome::Done, Unset},
                                           PendingCase{"Found", ScriptedRobot::respond({0x00}), Outcome::Failed, Yes},
                                           PendingCase{"Refused", ScriptedRobot::refuse(6), Outcome::Failed, Unset}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kuldar
