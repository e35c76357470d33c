/*
 * Covers how a robot's application-information value is read and how VD1SetPendingUpdateFlagsStep
 * acts on it. In the main application the step writes the flags as a command, takes the answer as
 * the cue to disconnect, and succeeds once the robot is gone. In the bootloader it sends no
 * command, and the flags it was given decide between success and failure. Where a test needs a
 * lost, foreign or early value, it injects a notification by hand instead of relying on the
 * simulated robot.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/ApplicationInformation.h"
#include "firmware/steps/VD1SetPendingUpdateFlagsStep.h"
#include "link/protocol/Packet.h"
#include "tests/firmware/support/PageEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

constexpr uint8_t kSetPendingFlags = 0x0C;

struct InfoCase {
    Bytes value;
    bool bootloader;
};

// The application-information value by its length; bytes counted from 0.
TEST(ApplicationInformation, EachLengthIsReadItsOwnWay)
{
    // With 5 bytes the last one decides: 01 means bootloader, while 02 does not, even with 01 in
    // byte 0. The last two rows have byte 6 at 1 and come out opposite to what byte 4 would give
    // under the 5-byte rule, which shows that another rule applies to them.
    const InfoCase cases[] = {
        {{}, false},
        {{0x01}, true},
        {{0x00, 0x01, 0x01, 0x01}, false},
        {{0x00, 0x00, 0x00, 0x00, 0x01}, true},
        {{0x01, 0x00, 0x00, 0x00, 0x02}, false},
        // 8 bytes with byte 6 at 0 are read as the 5-byte form.
        {{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, true},
        {{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00}, false},
        {{0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x01, 0x09}, true},
    };
    for (const auto& c : cases) {
        // The bytes are printed in hex on failure, since the rows have no titles.
        EXPECT_EQ(runsBootloader(c.value), c.bootloader) << bytesToHex(c.value);
    }
}

class PendingUpdateFlagsStepTest : public PageEngineFixture {
protected:
    std::unique_ptr<VD1SetPendingUpdateFlagsStep> flagsStep(const kuldar::SimRobot& robot, uint32_t flags)
    {
        return std::make_unique<VD1SetPendingUpdateFlagsStep>(central, robot.name(), flags, 7, processor);
    }

    // The robot's answer to a flags command with this sequence number, as its API characteristic
    // notifies it.
    Bytes answer(uint8_t sequence, uint8_t code = 0, uint8_t commandId = kSetPendingFlags) const
    {
        // A separate codec plays the robot's side, so encoding an answer leaves the step's own
        // processor untouched. The defaults give a successful answer to the flags command; tests
        // pass a code and a command id for anything else.
        kuldar::ApiV2Processor codec;
        return codec.encode(kuldar::Packet::kFlagIsResponse, kFirmwareDevice, commandId, sequence, {code}, 0xFF, 0xFF);
    }

    // Both ids have to match, so other commands the robot has received are not counted.
    std::size_t flagsCommands(const kuldar::SimRobot& robot) const
    {
        std::size_t count = 0;
        for (const auto& command : robot.receivedCommands())
            if (command.deviceId == kFirmwareDevice && command.commandId == kSetPendingFlags) ++count;
        return count;
    }

    std::shared_ptr<kuldar::SimRobot> robot = addRobot(kJw);
};

// The four bytes go out most significant first; the answer asks the robot to disconnect, and the
// disconnection ends the step.
TEST_F(PendingUpdateFlagsStepTest, WritesTheFlagsAndSucceedsOnceTheRobotIsGone)
{
    const auto peripheral = unlockedNewer(*robot);
    // Four different bytes, so that any swap in their order would show in the data checked below.
    const auto step = flagsStep(*robot, 0x01020304);
    EXPECT_EQ(step->name(), "VD1SetPendingUpdateFlagsStep");
    EXPECT_EQ(runFor(*step, 1s), "succeeded");

    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_EQ(flagsCommands(*robot), 1u);
    EXPECT_EQ(robot->receivedCommands().back().data, (Bytes{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(robot->stBootloader().pendingFlags(), 0x01020304u);
    EXPECT_FALSE(robot->isLinked());
    EXPECT_TRUE(loggedInfo("FWU VD1SetPendingUpdateFlagsStep In the main app so writing the pending flags."));
    EXPECT_TRUE(loggedInfo("FWU VD1SetPendingUpdateFlagsStep now writing to the command characteristic."));
    EXPECT_TRUE(loggedInfo("FWU VD1SetPendingUpdateFlagsStep Disconnecting."));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// Version 2.1 robots get the command addressed to their first processor.
TEST_F(PendingUpdateFlagsStepTest, Version21AddressesTheFirstProcessor)
{
    const auto kest = addRobot(kKest);
    unlockedNewer(*kest);
    EXPECT_EQ(runFor(*flagsStep(*kest, 2), 1s), "succeeded");
    EXPECT_EQ(kest->stBootloader().pendingFlags(), 2u);

    // The last write is decoded again with a fresh 2.1 codec, because the target sits in the
    // packet and is not visible in the robot's stored flags.
    const auto written = writtenTo(gatt::apiCharacteristic);
    ASSERT_FALSE(written.empty());
    kuldar::ApiV21Processor reader;
    std::vector<kuldar::DataParsedEventArgs> parsed;
    (void)reader.DataParsed.subscribe([&](kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args) { parsed.push_back(args); });
    reader.feed(written.back());
    // Parsing happens within feed, so the result is there without pumping. Exactly one packet is
    // expected in that write.
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].commandId, kSetPendingFlags);
    EXPECT_EQ(parsed[0].targetId, 0x01);
}

TEST_F(PendingUpdateFlagsStepTest, AnEmptyInformationValueMeansTheMainApplication)
{
    robot->setApplication(kuldar::SimApplication::Bootloader);  // what the robot would have said
    const auto peripheral = unlockedNewer(*robot);
    // Flags 2 tell the two readings apart: in the bootloader they fail with -301, in the main
    // application they are written. Success therefore proves that the empty value was the one
    // used.
    const auto step = flagsStep(*robot, 2);
    StepOutcome outcome(*step);
    step->run();
    notify(*peripheral, gatt::applicationInformation, {});  // ahead of the robot's own value
    pump(1s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_EQ(flagsCommands(*robot), 1u);
}

TEST_F(PendingUpdateFlagsStepTest, InTheBootloaderTheNordicFlagDecides)
{
    robot->setApplication(kuldar::SimApplication::Bootloader);
    const auto peripheral = unlockedNewer(*robot);
    // Flags 1 succeed in the bootloader without a command and keep the link. Flags 2, tried next,
    // fail and drop it, so this order lets both runs use one connection.
    EXPECT_EQ(runFor(*flagsStep(*robot, 1), 1s), "succeeded");
    EXPECT_TRUE(loggedInfo("FWU VD1SetPendingUpdateFlagsStep In the bootloader."));
    EXPECT_EQ(flagsCommands(*robot), 0u);
    EXPECT_TRUE(robot->isLinked());
    EXPECT_TRUE(listensToNothing(*peripheral));

    EXPECT_EQ(runFor(*flagsStep(*robot, 2), 1s), "failed -301 fatal");
    EXPECT_TRUE(loggedError("FWU VD1SetPendingUpdateFlagsStep failed in bootloader."));
    EXPECT_EQ(flagsCommands(*robot), 0u);
    EXPECT_FALSE(robot->isLinked());
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// The robot's own answer is lost; an answer with another sequence number still counts, and a
// refusal of another command is not this step's.
TEST_F(PendingUpdateFlagsStepTest, AnyAnswerToTheFlagsCommandLeadsToTheDisconnect)
{
    const auto peripheral = unlockedNewer(*robot);
    // Set after the unlocking, so that the one answer lost is the one to the flags command.
    robot->faults().dropAnswers = 1;
    const auto step = flagsStep(*robot, 3);
    StepOutcome outcome(*step);
    step->run();
    pump(500ms);
    ASSERT_EQ(flagsCommands(*robot), 1u);
    // An error code for command 0x0B instead of 0x0C: the step must neither fail on it nor take it
    // as its answer.
    notify(*peripheral, gatt::apiCharacteristic, answer(0x99, 0x06, 0x0B));
    pump(100ms);
    EXPECT_TRUE(outcome.reports.empty());
    // One more than the number the command was sent with, and the step still accepts it: it goes
    // by the command and not by the sequence number. The cast keeps the sum within one byte.
    notify(*peripheral, gatt::apiCharacteristic, answer(static_cast<uint8_t>(robot->receivedCommands().back().sequence + 1)));
    pump(500ms);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_FALSE(robot->isLinked());
}

TEST_F(PendingUpdateFlagsStepTest, ARobotNotConnectedFails402)
{
    // The central has not been told of the robot yet. After known it has a peripheral for it, but
    // no connection; both situations end with the same code.
    EXPECT_EQ(runFor(*flagsStep(*robot, 3)), "failed -402 fatal");
    known(*robot);
    EXPECT_EQ(runFor(*flagsStep(*robot, 3)), "failed -402 fatal");
}

}  // namespace
}  // namespace firmware_updater::test
