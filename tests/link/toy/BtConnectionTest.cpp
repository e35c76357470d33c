/*
 * Tests the classic Bluetooth link against a fake robot, with the platform running on a queue of
 * virtual time. A test calls the link, the platform works on the fake robot, and the reports come
 * back through the queue to the link, which passes them to a recording delegate. Queued work waits
 * until the queue is run, so a test can look at the link between a call and its report. The checks
 * compare the states and completed writes seen by the delegate with the sessions and bytes held by
 * the robot.
 */
#include "link/toy/BtConnection.h"

#include "link/platform/Btp.h"
#include "link/platform/ManualQueue.h"
#include "tests/link/toy/FakeClassicRobot.h"
#include "tests/support/ClassicLinkRoute.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingConnectionDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kuldar {
namespace {

using test::FakeClassicRobot;
using test::LogCapture;

// The classic platform on virtual time over one fake robot, its callback routed to the link the
// way the core routes it.
class BtConnectionTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the robot already exists when its address goes
    // to the platform.
    BtConnectionTest() { Btp_installBackend(&robot); }
    // Destroys the link while the queue, the robot, the delegate and the route are still alive,
    // since members go only after this body. From here on the route's lambda yields null.
    ~BtConnectionTest() override { connection.reset(); }

    void connect()
    {
        EXPECT_EQ(connection->connect(), 0);
        queue.runUntilIdle();
    }

    void write(std::vector<uint8_t> bytes)
    {
        connection->writeApiData(bytes.data(), bytes.size());
        queue.runUntilIdle();
    }

    ManualQueue queue;
    FakeClassicRobot robot;
    test::RecordingConnectionDelegate delegate;
    std::unique_ptr<BtConnection> connection =
        std::make_unique<BtConnection>(&delegate, FakeClassicRobot::kDiscoveryString);
    test::ClassicLinkRoute route{queue, [this] { return connection.get(); }, delegate};  // last, so that it goes first
};

TEST_F(BtConnectionTest, ConnectedAsSoonAsTheSessionIsOpen)
{
    LogCapture log;
    connect();
    EXPECT_EQ(delegate.states, (std::vector<int32_t>{1, 2}));
    EXPECT_NE(connection->platformPeripheral(), nullptr);
    EXPECT_EQ(robot.open.size(), 1u);
    EXPECT_TRUE(log.containsInfo("Bt platform-connection established"));
    EXPECT_TRUE(log.containsInfo("setting platform-peripheral 0x"));
}

TEST_F(BtConnectionTest, ConnectingAgainLetsTheFirstPeripheralGo)
{
    connect();
    void* first = connection->platformPeripheral();
    connect();
    EXPECT_NE(connection->platformPeripheral(), first);
    EXPECT_EQ(robot.opened, 2);
    EXPECT_EQ(robot.open.size(), 1u);  // the first session was closed
    const uint8_t byte = 1;
    EXPECT_LT(Btp_write(first, &byte, 1), 0);  // the platform no longer holds it
    EXPECT_EQ(connection->state(), Connection::Connected);
}

TEST_F(BtConnectionTest, FailedConnectForgetsTheNewPeripheral)
{
    // A second link on the same delegate, naming a robot that the fake does not offer. Once its
    // peripheral is forgotten, later calls end with kNoPeripheral.
    BtConnection stranger(&delegate, "Other/B/66:77:88:99:AA:BB;");
    EXPECT_EQ(stranger.connect(), -4);  // no such accessory
    EXPECT_EQ(stranger.platformPeripheral(), nullptr);
    const uint8_t byte = 1;
    EXPECT_EQ(stranger.writeApiData(&byte, 1), BtConnection::kNoPeripheral);
    EXPECT_EQ(stranger.clearWriteQueue(), BtConnection::kNoPeripheral);
}

TEST_F(BtConnectionTest, FramesGoOutWholeAndTheDrainedBufferCompletesTheWrite)
{
    connect();
    std::vector<uint8_t> frame(300);
    // The values wrap after 255, so bytes 256 to 299 hold 0 to 43 again.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i);
    write(frame);
    EXPECT_EQ(robot.received, frame);
    // One completion stands for the whole frame of 300 bytes, not one per part.
    EXPECT_EQ(delegate.writesCompleted, std::vector<bool>{true});
}

TEST_F(BtConnectionTest, EmptyFrameDoesNotDiscardWaitingBytes)
{
    connect();
    // A full robot takes no bytes, so the frame stays waiting in the platform until makeRoom is
    // called.
    robot.full = true;
    write({1, 2, 3});
    EXPECT_EQ(connection->writeApiData(nullptr, 0), 1);  // "no data" would tell the platform to discard
    robot.makeRoom();
    queue.runUntilIdle();
    EXPECT_EQ(robot.received, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(BtConnectionTest, ClearWriteQueueDiscardsWaitingBytes)
{
    connect();
    robot.full = true;
    write({1, 2, 3});
    EXPECT_EQ(connection->clearWriteQueue(), 0);
    robot.makeRoom();
    queue.runUntilIdle();
    // A later write of one byte proves the point: had the cleared bytes survived, the robot would
    // hold 1, 2, 3 before the 4.
    write({4});
    EXPECT_EQ(robot.received, std::vector<uint8_t>{4});
}

TEST_F(BtConnectionTest, DisconnectKeepsTheHandleUntilThePlatformReportsTheEnd)
{
    connect();
    EXPECT_EQ(connection->disconnect(), 0);
    EXPECT_EQ(connection->state(), Connection::Disconnecting);
    EXPECT_NE(connection->platformPeripheral(), nullptr);
    queue.runUntilIdle();
    EXPECT_EQ(connection->platformPeripheral(), nullptr);
    // 1 and 2 come from connecting, 4 from the request to disconnect, and 0 from the platform's
    // report that the session has ended.
    EXPECT_EQ(delegate.states, (std::vector<int32_t>{1, 2, 4, 0}));
    EXPECT_TRUE(robot.open.empty());
}

TEST_F(BtConnectionTest, PlatformStates)
{
    const std::vector<std::pair<int32_t, const char*>> lines = {
        {1, "BtConnection connecting"},  {2, "Bt platform-connection established"},
        {3, "BtConnection failed"},      {4, "BtConnection disconnecting"},
        {5, "BtConnection corrupted"},   {0, "BtConnection not-accidental disconnect"}};
    connect();
    // Drops the 1 and 2 recorded while connecting, so that the list below holds just the states
    // fed in by hand.
    delegate.states.clear();
    LogCapture log;
    for (const auto& [state, line] : lines) {
        connection->handleStateChange(state);
        EXPECT_TRUE(log.containsInfo(line)) << line;
    }
    // Values outside 0 to 5 are logged but neither reach the delegate nor change the stored state:
    // the line for 6 still names 0 as the previous state.
    connection->handleStateChange(6);
    connection->handleStateChange(-1);
    EXPECT_EQ(delegate.states, (std::vector<int32_t>{1, 2, 3, 4, 5, 0}));
    // State 0, the last one in the table, made the link let go of its peripheral.
    EXPECT_EQ(connection->platformPeripheral(), nullptr);
    EXPECT_TRUE(log.containsInfo("setting platform-peripheral 0x0"));
    EXPECT_TRUE(log.containsInfo("Bt handleStateChange - state:6 previousState:0"));
}

TEST_F(BtConnectionTest, ClassicLinkHasNoCharacteristicsAndNoShell)
{
    // The link is never connected here, so these answers do not depend on a session; the API write
    // at the end fails for want of a peripheral.
    LogCapture log;
    const uint8_t text[] = {'h', 'i'};
    EXPECT_EQ(connection->sendShellData(text, 2), BtConnection::kNotMapped);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.errors().front().find("Could not send shell data, the command characteristic is not mapped") !=
                std::string::npos);
    EXPECT_EQ(connection->initializeShell(), -1);
    EXPECT_EQ(connection->characteristicDiscovered("a", "b"), -1);
    EXPECT_EQ(connection->characteristicUpdated(1, text, 2), -1);
    EXPECT_EQ(connection->optionsUpdated(1), -200);
    EXPECT_EQ(connection->heartbeat(), 0);
    EXPECT_EQ(connection->writeApiData(text, 2), BtConnection::kNoPeripheral);
}

TEST_F(BtConnectionTest, DestroyingTheLinkClosesTheSession)
{
    connect();
    connection.reset();
    // Runs whatever the destructor left on the queue before the robot's sessions are checked.
    queue.runUntilIdle();
    EXPECT_TRUE(robot.open.empty());
}

}  // namespace
}  // namespace kuldar
