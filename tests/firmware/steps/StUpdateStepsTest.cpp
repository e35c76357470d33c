/*
 * Runs the two steps of an ST processor update against a simulated robot: one puts the robot into
 * updating, the other writes a single page. The fixture first brings the robot to the state a step
 * needs, stUpdating() for pages and unlockedNewer() for the start. After the run the tests read
 * back which commands and pages the robot took. Where an answer has to be foreign or out of turn,
 * the robot's own answer is dropped and one built by answer() is notified in its place.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/StartStDfuStep.h"
#include "firmware/steps/VD1WriteSTPageStep.h"
#include "link/protocol/Packet.h"
#include "tests/firmware/support/PageEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

constexpr uint8_t kWritePage = 0x01;

// Counts up from 3 and wraps after 255, so offset 252 holds 255 and offset 253 holds 0.
// Neighbouring bytes differ, so data shifted by a few bytes does not compare equal.
Bytes pageBytes(std::size_t size = 2048)
{
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{3});
    return bytes;
}

class StUpdateStepsTest : public PageEngineFixture {
protected:
    std::unique_ptr<VD1WriteSTPageStep> pageStep(const kuldar::SimRobot& robot, const Bytes& page, uint16_t first,
                                                 uint16_t index)
    {
        return std::make_unique<VD1WriteSTPageStep>(central, processor, robot.name(), 9, page, first, index);
    }

    // A version 2 answer of the firmware device, as the robot notifies it.
    static Bytes answer(uint8_t commandId, uint8_t sequence, uint8_t code = 0)
    {
        // The sequence number is passed in, so a new codec for each call will do, and a test can
        // choose a matching or a foreign number. The code is the only data byte.
        kuldar::ApiV2Processor codec;
        return codec.encode(kuldar::Packet::kFlagIsResponse, kFirmwareDevice, commandId, sequence, {code}, 0xFF, 0xFF);
    }

    std::shared_ptr<kuldar::SimRobot> robot = addRobot(kJw);
};

// ---- VD1WriteSTPageStep ----

// First page 8 and index 3 make page 11.
TEST_F(StUpdateStepsTest, WritesThePageUnderItsNumberAndSucceedsOnItsAnswer)
{
    const auto peripheral = stUpdating(*robot);
    const auto step = pageStep(*robot, pageBytes(), 8, 3);
    EXPECT_EQ(step->name(), "VD1WriteSTPageStep");
    EXPECT_TRUE(step->handlesImageData());
    EXPECT_EQ(step->ackInterval(), 350u);
    EXPECT_EQ(runFor(*step, 2s), "succeeded");  // 104 pieces, one after another

    const auto& command = robot->receivedCommands().back();
    EXPECT_EQ(command.commandId, kWritePage);
    ASSERT_GE(command.data.size(), 2u);
    // The page number leads the data, high byte first: 8 + 3 = 11 goes out as 0x00, 0x0B.
    EXPECT_EQ(command.data[0], 0x00);
    EXPECT_EQ(command.data[1], 0x0B);
    EXPECT_EQ(robot->stBootloader().pages().at(0x0B), pageBytes());
    // The log line gives the sequence number received and then the one awaited; here both are the
    // command's own.
    EXPECT_TRUE(loggedInfo("FWU VD1 handleDataParsed: " + std::to_string(command.sequence) + " / " +
                           std::to_string(command.sequence)));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// The robot with its ST processor behind a 2.1 link takes a page only addressed to it.
TEST_F(StUpdateStepsTest, Version21PagesGoToTheStProcessor)
{
    const auto kest = addRobot(kKest);
    const auto peripheral = stUpdating(*kest);
    // The page and the step are temporaries that last to the end of the full expression, so both
    // still exist while runFor works.
    EXPECT_EQ(runFor(*pageStep(*kest, pageBytes(100), 0, 1), 1s), "succeeded");
    EXPECT_EQ(kest->receivedCommands().back().processor, kuldar::SimModel::kSecondaryProcessor);
    EXPECT_EQ(kest->stBootloader().pages().at(1), pageBytes(100));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// An answer of the page command with another sequence number is an earlier attempt's.
TEST_F(StUpdateStepsTest, AnAnswerWithAnotherSequenceNumberIsOnlyLogged)
{
    const auto peripheral = stUpdating(*robot);
    // Without the robot's answer the step stays pending, so the one notified by hand below is the
    // first it sees.
    robot->faults().dropAnswers = 1;
    const auto step = pageStep(*robot, pageBytes(30), 8, 0);
    StepOutcome outcome(*step);
    step->run();
    pump(200ms);
    const uint8_t sequence = robot->receivedCommands().back().sequence;
    // The cast wraps 256 to 0, so the number differs from the awaited one even when that is 255.
    const auto other = static_cast<uint8_t>(sequence + 1);
    notify(*peripheral, gatt::apiCharacteristic, answer(kWritePage, other));
    pump(100ms);
    EXPECT_TRUE(outcome.reports.empty());
    EXPECT_TRUE(loggedInfo("FWU VD1 handleDataParsed: " + std::to_string(other) + " / " + std::to_string(sequence)));
    // By 5.3 s in all the time-out has come. It is not fatal, and ackInterval() then gives 60
    // where a new step gives 350.
    pump(5s);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 not fatal"});
    EXPECT_TRUE(loggedError("FWU VD1WriteSTPageStep::handleTimeout()"));
    EXPECT_EQ(step->ackInterval(), 60u);
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// ---- StartStDfuStep ----

TEST_F(StUpdateStepsTest, StartStDfuSucceedsOnTheAnswerToItsCommand)
{
    const auto peripheral = unlockedNewer(*robot);
    const auto step = startSt(*robot);
    EXPECT_EQ(step->name(), "Start ST DFU Step");
    EXPECT_EQ(runFor(*step, 1s), "succeeded");
    EXPECT_EQ(robot->receivedCommands().back().data, Bytes{0x01});
    EXPECT_TRUE(robot->stBootloader().isUpdating());
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// Busy is waited out: each "waiting for an update" message sends the same packet again.
TEST_F(StUpdateStepsTest, StartStDfuWaitsOutABusyRobot)
{
    const auto peripheral = unlockedNewer(*robot);
    robot->faults().busyStarts = 2;
    EXPECT_EQ(runFor(*startSt(*robot), 2s), "succeeded");
    const auto& received = robot->receivedCommands();
    // Two busy answers make three commands: the first one and a repeat for each waiting message.
    // The size is asserted before received[2] is read.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].sequence, received[2].sequence);
    EXPECT_EQ(received[2].commandId, 0x06);
    const auto infos = log.infos();
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "FW is busy. Wait for update async."), 2);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Got waiting async. Trying to start DFU."), 2);
    EXPECT_TRUE(robot->stBootloader().isUpdating());
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// Answers and refusals of other commands are not the step's.
TEST_F(StUpdateStepsTest, StartStDfuTakesOnlyItsOwnCommandsAnswers)
{
    const auto peripheral = unlockedNewer(*robot);
    // Keeps the robot's own answer from ending the step before the foreign ones have been tried.
    robot->faults().dropAnswers = 1;
    const auto step = startSt(*robot);
    StepOutcome outcome(*step);
    step->run();
    pump(200ms);
    // First a refusal and then a success of command 0x0C; neither may end a step that waits for
    // command 0x06.
    notify(*peripheral, gatt::apiCharacteristic, answer(0x0C, 1, 0x06));
    notify(*peripheral, gatt::apiCharacteristic, answer(0x0C, 2));
    pump(100ms);
    EXPECT_TRUE(outcome.reports.empty());
    notify(*peripheral, gatt::apiCharacteristic, answer(0x06, 0x77));  // any sequence number
    pump(100ms);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});

    const auto zuno = addRobot(kZuno);  // knows no ST update
    const auto other = unlockedNewer(*zuno);
    EXPECT_EQ(runFor(*startSt(*zuno), 1s), "failed -400 fatal");
    EXPECT_TRUE(listensToNothing(*other));
}

TEST_F(StUpdateStepsTest, StartStDfuWithoutItsRobotOrCharacteristicFails)
{
    // A step run before known() fails with -402 and one run after it with -403; neither leaves a
    // handler on PeripheralDisconnected.
    EXPECT_EQ(runFor(*startSt(*robot)), "failed -402 fatal");
    known(*robot);
    EXPECT_EQ(runFor(*startSt(*robot)), "failed -403 fatal");
    EXPECT_TRUE(central->PeripheralDisconnected.empty());
}

}  // namespace
}  // namespace firmware_updater::test
