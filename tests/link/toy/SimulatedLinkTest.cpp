/*
 * Exercises the whole Bluetooth LE path against a simulated robot: command queue, codec, link,
 * platform and back. Most tests first call bringUp, then send commands, advance virtual time and
 * compare what the simulated robot received with what the robot object recorded. Faults and
 * restarts are set on the simulated robot itself, which shows how the link and the queue recover
 * together. No real time passes, so the chosen durations decide which events have happened when a
 * check is made.
 */
#include "link/init/RadioDescriptor.h"
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/Bthp.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "link/protocol/ApiV2Processor.h"
#include "link/toy/BtLeConnection.h"
#include "tests/link/toy/LinkedRobot.h"
#include "tests/support/BleLinkRoute.h"
#include "tests/support/NewerFamily.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::LinkedRobot;
using test::NewerFamily;

constexpr const char* kApi = NewerFamily::kApi;
constexpr const char* kAntiDos = NewerFamily::kAntiDos;
constexpr uint8_t kApiAndShell = 0x10, kPing = 0x00;
constexpr uint8_t kSystemInfo = 0x11, kMainAppVersion = 0x00;
constexpr uint8_t kDrive = 0x16, kDriveWithHeading = 0x07;

// A newer-family simulated robot reached through the Bluetooth LE platform by a link, a codec
// and a command queue wired as the robot object wires them, all on virtual time.
class SimulatedLinkTest : public ::testing::Test {
protected:
    SimulatedLinkTest()
    {
        world = std::make_unique<SimulatedRobots>();
        simRobot = world->addRobot(NewerFamily::kToyType);
        world->install();
        // Lets tasks that installing the platform may have queued run before a link is created.
        queue.runUntilIdle();
        link = std::make_unique<BtLeConnection>(
            &robot, RadioDescriptor::forToyType(NewerFamily::kToyType),
            BleDiscoveryString::build(simRobot->name(), simRobot->rssi(), simRobot->identifier()));
        robot.setConnection(link.get());
    }

    ~SimulatedLinkTest() override
    {
        // The link goes first, while the simulated platform it uses still exists.
        link.reset();
        world.reset();
    }

    // Connects, unlocks the robot and switches its API notifications on, as initialisation does.
    void bringUp()
    {
        link->connect();
        queue.advance(200ms);
        // An ASSERT returns from the function it stands in, so this helper has to be void. A
        // failure here ends bringUp but not the test that called it.
        ASSERT_EQ(link->state(), Connection::Connected);
        const std::vector<uint8_t> code(18, 0x5A);
        // The two calls signal success differently: the write returns at least 1, the subscription
        // returns 0.
        ASSERT_GE(link->writeCharacteristic(Bthp_characteristicHash(kAntiDos), code.data(), code.size(),
                                            BtLeConnection::kWithResponse),
                  1);
        ASSERT_EQ(link->subscribeCharacteristic(Bthp_characteristicHash(kApi), true), 0);
        queue.advance(100ms);
        ASSERT_TRUE(simRobot->isUnlocked());
    }

    // LinkedRobot numbers commands from 1 in the order they are sent, so a gap in this list shows
    // a command that never reached the robot.
    std::vector<uint8_t> receivedSequences() const
    {
        std::vector<uint8_t> sequences;
        for (const auto& command : simRobot->receivedCommands()) sequences.push_back(command.sequence);
        return sequences;
    }

    ManualQueue queue;
    std::unique_ptr<SimulatedRobots> world;
    std::shared_ptr<SimRobot> simRobot;
    LinkedRobot robot{std::make_unique<ApiV2Processor>()};
    std::unique_ptr<BtLeConnection> link;
    test::BleLinkRoute route{queue, [this] { return link.get(); }};  // last, so that it goes first
};

TEST_F(SimulatedLinkTest, CommandsAreWrittenOneAtATimeAndAnswered)
{
    bringUp();
    robot.send(kApiAndShell, kPing, {1, 2, 3});
    robot.send(kSystemInfo, kMainAppVersion);
    // The payload repeats 0xD8, the byte that also ends a frame, so it comes back whole only if
    // the codec keeps data apart from the end mark.
    robot.send(kApiAndShell, kPing, std::vector<uint8_t>(40, 0xD8));  // a frame of several pieces
    queue.advance(500ms);

    EXPECT_EQ(receivedSequences(), (std::vector<uint8_t>{1, 2, 3}));
    ASSERT_EQ(robot.responses.size(), 3u);
    EXPECT_EQ(robot.responses[0].data, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(robot.responses[1].deviceId, kSystemInfo);
    EXPECT_EQ(robot.responses[2].data, std::vector<uint8_t>(40, 0xD8));
    EXPECT_EQ(robot.writesCompleted, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(robot.commandQueue.isBusy());
}

TEST_F(SimulatedLinkTest, DriveBurstReachesTheRobotAsItsFirstAndNewestCommand)
{
    bringUp();
    for (int i = 0; i < 200; ++i) robot.send(kDrive, kDriveWithHeading, {static_cast<uint8_t>(i), 0, 0, 0});
    EXPECT_LE(robot.commandQueue.waitingCount(), 1u);
    queue.advance(500ms);
    // The first command, sequence 1, leaves at once. Each later drive command replaces the one
    // still waiting, so of numbers 2 to 200 only the last is left, and it carries the last loop
    // value, 199.
    EXPECT_EQ(receivedSequences(), (std::vector<uint8_t>{1, 200}));
    EXPECT_EQ(simRobot->receivedCommands().back().data, (std::vector<uint8_t>{199, 0, 0, 0}));
}

TEST_F(SimulatedLinkTest, FailedWritesLetTheQueueGoOnWithoutWaitingForTheTimeOut)
{
    // One fault refuses the write in the call itself and the other reports failure afterwards;
    // both have to end in a failed completion.
    for (SimWriteFault fault : {SimWriteFault::RefuseAtOnce, SimWriteFault::FailLater}) {
        SCOPED_TRACE(static_cast<int>(fault));
        bringUp();
        // Drops the results of the round before, which the robot object would otherwise still
        // hold.
        robot.writesCompleted.clear();
        const std::size_t before = simRobot->receivedCommands().size();
        simRobot->faults().writeFault = fault;
        robot.send(kApiAndShell, kPing, {1});
        robot.send(kApiAndShell, kPing, {2});
        queue.advance(100ms);
        EXPECT_EQ(robot.writesCompleted, (std::vector<bool>{false, false}));
        EXPECT_FALSE(robot.commandQueue.isBusy());
        // The count is not cleared between rounds, so this covers both faults: the failures moved
        // the queue on, not its time-out.
        EXPECT_EQ(robot.queueResets, 0);

        simRobot->faults().writeFault = SimWriteFault::None;
        robot.send(kApiAndShell, kPing, {3});
        queue.advance(100ms);
        // Exactly one command more than before, so neither failed write reached the robot.
        ASSERT_EQ(simRobot->receivedCommands().size(), before + 1);
        EXPECT_EQ(simRobot->receivedCommands().back().data, std::vector<uint8_t>{3});
        // Leaves the link disconnected so that bringUp can start the next round from the
        // beginning.
        link->disconnect();
        queue.advance(100ms);
    }
}

TEST_F(SimulatedLinkTest, CommandLostWithTheLinkTimesOutAndTheNextOneGoesAfterReconnecting)
{
    bringUp();
    robot.send(kApiAndShell, kPing, {1});
    // Runs the tasks that are due without moving time on, so the write has started but is not
    // completed when the link drops.
    queue.runUntilIdle();  // on its way to the robot
    simRobot->dropLink();
    queue.advance(1s);
    EXPECT_EQ(link->state(), Connection::Disconnected);
    // Losing the link does not complete the write. The queue stays busy until its own time-out,
    // which falls in the second of the two seconds.
    EXPECT_TRUE(robot.commandQueue.isBusy());
    queue.advance(1s);
    EXPECT_EQ(robot.queueResets, 1);
    EXPECT_FALSE(robot.commandQueue.isBusy());

    bringUp();
    robot.send(kApiAndShell, kPing, {2});
    queue.advance(200ms);
    ASSERT_FALSE(robot.responses.empty());
    EXPECT_EQ(robot.responses.back().data, std::vector<uint8_t>{2});
}

TEST_F(SimulatedLinkTest, LinkFollowsTheRobotFromItsBootloaderIntoItsMainApplication)
{
    simRobot->setApplication(SimApplication::Bootloader);
    bringUp();
    // The fixture does not work this out by itself, so the finding is set by hand before the robot
    // restarts.
    link->setInBootloader(true);
    // Clears the states recorded by bringUp, so that only those caused by the restart are
    // compared.
    robot.states.clear();
    simRobot->requestJumpToMain();
    simRobot->restart();
    queue.advance(2s);
    EXPECT_EQ(simRobot->application(), SimApplication::Main);
    // The states are Connecting and Connected. The test never calls connect after the restart, so
    // the link reconnects by itself.
    EXPECT_EQ(robot.states, (std::vector<int32_t>{1, 2}));  // never reported disconnected
    EXPECT_TRUE(link->radioDescriptor()->isDiscovered(Bthp_characteristicHash(kApi)));
}

}  // namespace
}  // namespace kuldar
