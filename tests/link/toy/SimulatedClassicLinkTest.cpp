/*
 * Runs commands from the queue through a version 1 codec and a classic link to a simulated robot,
 * and its answers back. The route carries the platform's callbacks to the link and the robot
 * object, and a manual queue supplies the time, so connecting, writing and answering happen while
 * a test advances it. The members depend on each other, which makes their order of declaration and
 * destruction matter.
 */
#include "link/platform/ClassicDiscoveryString.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "link/protocol/ApiV1Processor.h"
#include "link/toy/BtConnection.h"
#include "tests/link/toy/LinkedRobot.h"
#include "tests/support/ClassicLinkRoute.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::LinkedRobot;

constexpr uint8_t kCore = 0x00, kPing = 0x01, kVersions = 0x02;

// The classic simulated robot reached through the classic platform by a link, a version 1 codec
// and a command queue, with the platform's callback routed as the core routes it.
class SimulatedClassicLinkTest : public ::testing::Test {
protected:
    SimulatedClassicLinkTest()
    {
        world = std::make_unique<SimulatedRobots>();
        simRobot = world->addRobot(7);
        world->install();
        // The simulated robot must exist by now, because the discovery string is made from its
        // name and identifier.
        link = std::make_unique<BtConnection>(&robot,
                                              ClassicDiscoveryString::build(simRobot->name(), simRobot->identifier()));
        robot.setConnection(link.get());
    }

    ~SimulatedClassicLinkTest() override
    {
        // The link goes before the simulated platform it uses. The route is still alive here; its
        // lambda looks the link up at each call and gives null from now on.
        link.reset();
        world.reset();
    }

    ManualQueue queue;
    std::unique_ptr<SimulatedRobots> world;
    std::shared_ptr<SimRobot> simRobot;
    LinkedRobot robot{std::make_unique<ApiV1Processor>()};
    std::unique_ptr<BtConnection> link;
    test::ClassicLinkRoute route{queue, [this] { return link.get(); }, robot};  // last, so that it goes first
};

TEST_F(SimulatedClassicLinkTest, CommandsAreWrittenOneAtATimeAndAnswered)
{
    ASSERT_EQ(link->connect(), 0);
    queue.advance(200ms);
    ASSERT_EQ(link->state(), Connection::Connected);

    robot.send(kCore, kPing);
    robot.send(kCore, kVersions);
    robot.send(kCore, kPing);
    queue.advance(500ms);
    ASSERT_EQ(simRobot->receivedCommands().size(), 3u);
    ASSERT_EQ(robot.responses.size(), 3u);
    // The version request was sent second and is answered second, so the order is kept.
    EXPECT_EQ(robot.responses[1].commandId, kVersions);
    EXPECT_EQ(robot.writesCompleted, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(robot.commandQueue.isBusy());

    link->disconnect();
    // Disconnecting finishes only as the queue runs; after that the link no longer holds a
    // platform peripheral.
    queue.advance(100ms);
    EXPECT_EQ(link->state(), Connection::Disconnected);
    EXPECT_EQ(link->platformPeripheral(), nullptr);
}

}  // namespace
}  // namespace kuldar
