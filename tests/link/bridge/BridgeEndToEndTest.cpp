// A host that knows only the flat interface finds, connects, commands and lets go of a simulated
// robot of every model.
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/ClassicDiscoveryString.h"
#include "tests/link/bridge/BridgeRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::BridgeRig;

struct Ping {
    uint8_t deviceId;
    uint8_t commandId;
};

// Robots of API version 1 use other ids for the ping: device 0, command 1 rather than device 0x10,
// command 0.
Ping pingOf(const SimRobot& robot)
{
    return robot.model().apiVersion == 1 ? Ping{0x00, 0x01} : Ping{0x10, 0x00};
}

// The discovery string the host learns of the robot, as a BLE scan or a classic discovery
// reports it; only the robot asked for is reported.
std::string discover(BridgeRig& rig, const SimRobot& robot)
{
    std::string expected;
    if (robot.model().isClassic()) {
        expected = ClassicDiscoveryString::build(robot.name(), robot.identifier());
        void* discovery = nullptr;
        EXPECT_EQ(KCB_createObject(&discovery, KCB_ObjectClassicDiscovery), 0);
        EXPECT_EQ(rig.send(discovery, "b:btscanstart()"), 0);
        // Time is simulated: advancing the queue by a second runs what falls due in it without a
        // real wait.
        rig.queue.advance(1s);
        EXPECT_EQ(rig.send(discovery, "b:btscanstop()"), 0);
        EXPECT_EQ(KCB_destroyObject(discovery, KCB_ObjectClassicDiscovery), 0);
        EXPECT_TRUE(rig.received("b:btscanfound(ds=" + expected + ")")) << testing::PrintToString(rig.texts());
        return expected;
    }
    expected = BleDiscoveryString::build(robot.name(), robot.rssi(), robot.identifier());
    EXPECT_EQ(rig.send(nullptr, "b:settoyfilter(name=prefix;prefixes=" + robot.model().prefix + ";)"), 0);
    // Any result that is not negative is accepted here, unlike the other calls, which must give 0.
    EXPECT_GE(rig.send(nullptr, "b:lookfortoys()"), 0);
    rig.queue.advance(1s);
    EXPECT_EQ(rig.send(nullptr, "b:stoplookfortoys()"), 0);
    std::size_t found = 0;
    for (const auto& text : rig.texts()) {
        // rfind from position 0 tests only the start of the text. The same robot may be reported
        // repeatedly, but a report of any other fails the comparison.
        if (text.rfind("b:toyfound(", 0) == 0) {
            EXPECT_EQ(text, "b:toyfound(ds=" + expected + ";)");
            ++found;
        }
    }
    EXPECT_GT(found, 0U);
    return expected;
}

class ThroughTheFlatInterface : public ::testing::TestWithParam<int32_t> {};

TEST_P(ThroughTheFlatInterface, IsFoundConnectedCommandedAndLetGo)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(GetParam());
    // Model 9 is paired with 1 and each other model with 9, so the second robot is never of the
    // model under test.
    rig.world->addRobot(GetParam() == 9 ? 1 : 9);  // another model, which the filter keeps out
    const std::string ds = discover(rig, *robot);

    void* toy = rig.createToy();
    EXPECT_EQ(rig.send(toy, "b:connecttoyds(ds=" + ds + ";)"), 0);
    rig.queue.advance(10s);
    // The exact list means that the toy went through states 1 and 2 once each, with no retry or
    // fallback to 0 in between.
    EXPECT_EQ(rig.statesOf(toy), (std::vector<int>{1, 2}));
    EXPECT_TRUE(robot->isLinked());

    const Ping ping = pingOf(*robot);
    EXPECT_EQ(KCB_sendCommandToToy(toy, ping.deviceId, ping.commandId, nullptr, 0, 255), 0);
    rig.queue.advance(1s);
    // Must hold before the response is indexed, hence ASSERT rather than EXPECT.
    ASSERT_EQ(rig.responses().size(), 1U);
    EXPECT_EQ(rig.responses()[0].toy, toy);
    EXPECT_EQ(rig.responses()[0].deviceId, ping.deviceId);
    EXPECT_EQ(rig.responses()[0].commandId, ping.commandId);
    EXPECT_TRUE(rig.failures().empty());

    EXPECT_EQ(rig.send(toy, "b:disconnecttoy()"), 0);
    rig.queue.advance(2s);
    EXPECT_EQ(rig.statesOf(toy).back(), 0);
    EXPECT_FALSE(robot->isLinked());
    EXPECT_EQ(KCB_destroyObject(toy, KCB_ObjectToy), 0);
    // Lets any work still queued for the toy run after its destruction, before the old handle is
    // tried.
    rig.queue.runUntilIdle();
    // The handle is stale by now and must be turned down as a bad argument, not followed.
    EXPECT_EQ(KCB_sendCommandToToy(toy, ping.deviceId, ping.commandId, nullptr, 0, 255), KCB_BadArgument);
}

// Range leaves out its end, so this covers models 1 to 16.
INSTANTIATE_TEST_SUITE_P(Models, ThroughTheFlatInterface, ::testing::Range(1, 17));

}  // namespace
}  // namespace kuldar
