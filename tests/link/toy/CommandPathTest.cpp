/*
 * Sends commands from a robot object through its queue and codec to a fake Bluetooth LE backend,
 * and one response back the other way. Each send queues a packet, and the next one leaves when the
 * write before it is reported done or failed, or when the queue times out. The tests run tasks and
 * time by hand through rig.queue and compare whole frames, whose sequence numbers count up from 1
 * in each test.
 */
#include "link/protocol/ApiV2Processor.h"
#include "tests/link/toy/BleLinkRig.h"
#include "tests/link/toy/LinkedRobot.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::BleLinkRig;
using test::LinkedRobot;

constexpr uint8_t kDrive = 0x16;
constexpr uint8_t kDriveWithHeading = 0x07;
constexpr uint8_t kRawMotors = 0x01;

// A robot's command queue, codec and Bluetooth LE link over the platform and a fake backend.
class CommandPathTest : public ::testing::Test {
protected:
    CommandPathTest()
    {
        rig.connect();
        rig.connection->setDelegate(&robot);
        robot.setConnection(rig.connection.get());
    }

    // The robot is declared after the rig and so is destroyed first; clearing the delegate keeps
    // the connection from pointing at a dead robot.
    ~CommandPathTest() override { rig.connection->setDelegate(nullptr); }

    // Encodes with a codec of its own. The two 0xFF values take the places where LinkedRobot
    // passes the packet's targetId and sourceId, so a match depends on packets built without them
    // carrying the same values.
    std::vector<uint8_t> frameOf(uint8_t deviceId, uint8_t commandId, uint8_t sequence, std::vector<uint8_t> data = {})
    {
        return ApiV2Processor().encode(Packet::kDefaultFlags, deviceId, commandId, sequence, data, 0xFF, 0xFF);
    }

    BleLinkRig rig;
    LinkedRobot robot{std::make_unique<ApiV2Processor>()};
};

TEST_F(CommandPathTest, CommandsReachTheApiCharacteristicOneAtATime)
{
    robot.send(kDrive, kDriveWithHeading, {0x40, 0x00, 0x5A, 0x00});
    robot.send(0x13, 0x01);
    rig.queue.runUntilIdle();
    // The second command is held back even with the queue idle, because the first write has not
    // been reported done.
    ASSERT_EQ(rig.backend.writes.size(), 1u);
    EXPECT_EQ(rig.backend.writes[0].characteristic, BleLinkRig::kApi);
    EXPECT_EQ(rig.backend.writes[0].value, frameOf(kDrive, kDriveWithHeading, 1, {0x40, 0x00, 0x5A, 0x00}));

    rig.completeWrite();
    ASSERT_EQ(rig.backend.writes.size(), 2u);
    EXPECT_EQ(rig.backend.writes[1].value, frameOf(0x13, 0x01, 2));
    rig.completeWrite();
    EXPECT_FALSE(robot.commandQueue.isBusy());
}

TEST_F(CommandPathTest, StopCommandDoesNotWaitBehindALostWrite)
{
    test::LogCapture log;
    robot.send(kDrive, kDriveWithHeading, {0x40});  // its write is never reported
    robot.send(kDrive, kDriveWithHeading, {0x41});
    rig.queue.advance(2s);
    EXPECT_EQ(robot.queueResets, 1);
    EXPECT_TRUE(log.containsInfo("Command Queue Timeout & Reset"));
    EXPECT_FALSE(rig.connection->isWriting());

    robot.send(kDrive, kRawMotors, {0, 0, 0, 0});  // stop
    rig.queue.runUntilIdle();
    ASSERT_EQ(rig.backend.writes.size(), 2u);
    // Sequence 3 directly follows the lost frame: the waiting drive command, number 2, was dropped
    // by the reset and never written.
    EXPECT_EQ(rig.backend.writes[1].value, frameOf(kDrive, kRawMotors, 3, {0, 0, 0, 0}));
}

TEST_F(CommandPathTest, RefusedWriteLetsTheNextCommandGoAtOnce)
{
    test::LogCapture log;
    Bthp_destroyPeripheral(rig.connection->platformPeripheral());  // the platform refuses every write now
    robot.send(kDrive, kDriveWithHeading, {0x40});
    robot.send(0x13, 0x01);
    rig.queue.runUntilIdle();
    // Each refusal comes back as a failed completion, which calls sendNext, so both commands are
    // through without a time-out.
    EXPECT_EQ(robot.writesCompleted, (std::vector<bool>{false, false}));
    EXPECT_FALSE(robot.commandQueue.isBusy());
    EXPECT_EQ(robot.queueResets, 0);
    EXPECT_EQ(log.errors().size(), 2u);

    rig.connect();  // a fresh peripheral
    robot.send(0x13, 0x02);
    rig.queue.runUntilIdle();
    ASSERT_EQ(rig.backend.writes.size(), 1u);
    // The refused commands used up sequences 1 and 2.
    EXPECT_EQ(rig.backend.writes[0].value, frameOf(0x13, 0x02, 3));
}

TEST_F(CommandPathTest, ResponsesReachTheCodec)
{
    robot.send(0x13, 0x01);
    rig.queue.runUntilIdle();
    // Device 0x13, command 0x01 and sequence 0x01 match the command just sent. The 0xE1 before the
    // last byte is the complement of the sum 0x09 + 0x13 + 0x01 + 0x01 + 0x00 = 0x1E.
    rig.backend.notify(BleLinkRig::kApiService, BleLinkRig::kApi, {0x8D, 0x09, 0x13, 0x01, 0x01, 0x00, 0xE1, 0xD8});
    rig.queue.runUntilIdle();
    ASSERT_EQ(robot.responses.size(), 1u);
    EXPECT_EQ(robot.responses[0].deviceId, 0x13);
    EXPECT_EQ(robot.responses[0].sequence, 1);
}

}  // namespace
}  // namespace kuldar
