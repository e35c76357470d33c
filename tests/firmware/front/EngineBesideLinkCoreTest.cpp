// The engine as the toy layer runs it between two lives of the link core: the core stops, the
// engine takes both Bluetooth platforms and updates a simulated robot with the real steps, the
// engine stops, and the core connects the robot again.
#include "tests/firmware/support/CheckStrategies.h"
#include "tests/firmware/support/FrontFixture.h"
#include "tests/link/bridge/BridgeRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

UpdaterType checkType(std::string word, StrategyBuilder build)
{
    UpdaterType type;
    type.word = std::move(word);
    type.build = std::move(build);
    return type;
}

// A type found by address instead of name. The shortest identity is set to 1, so the simulated
// robot's identifier is not refused for its length.
UpdaterType classicCheckType()
{
    UpdaterType type =
        checkType("classiccheck", [](const StrategyRequest& r) { return std::make_unique<ClassicCheck>(r); });
    type.identityKey = "mac";
    type.shortestIdentity = 1;
    type.readsThrottleAndDelay = false;
    return type;
}

class EngineBesideLinkCoreTest : public testing::Test {
protected:
    // The link core stops and the engine starts, as the toy layer's update job does it.
    void startEngine()
    {
        KCB_final();
        // Lets the work queued by the core's stop finish before the callback slots are read.
        rig.queue.runUntilIdle();
        // Both slots are noted before fwu_init replaces them, because stopEngine compares against
        // these values.
        lowEnergySlot = Bthp_getCallback();
        classicSlot = Btp_getCallback();
        sentMesks().clear();
        fwu_init();
        fwu_setMeskCallback(&recordMesk);
    }

    void stopEngine()
    {
        // With the callback gone first, fwu_final has no way to add to the recorded messages.
        fwu_setMeskCallback(nullptr);
        fwu_final();
        EXPECT_EQ(Bthp_getCallback(), lowEnergySlot);
        EXPECT_EQ(Btp_getCallback(), classicSlot);
        // The engine must leave no message behind in the shared queue, where the next life of the
        // core could meet it.
        EXPECT_EQ(SharedMessageQueue::shared().pendingCount(), 0U);
    }

    // Runs the update to its end on the host's 1/30 s pump and destroys it.
    Strings update(const std::string& create)
    {
        // The 0 shows that the engine is running, not that the create was accepted: refusals
        // answer 0 too. They show up in the list this function returns.
        EXPECT_EQ(fwu_handleMesk(create.c_str()), 0);
        EXPECT_EQ(fwu_handleMesk("f:start(id=0;)"), 0);
        // The limit is in simulated time. An update that stalls leaves the loop after 60 s, and
        // the caller's comparison then fails for want of an end report.
        const auto end = rig.queue.now() + 60s;
        while (rig.queue.now() < end && !endedIn(sentMesks())) {
            // Time moves first, so the pump that follows can deliver what fell due in this slice.
            rig.queue.advance(std::chrono::microseconds(33333));
            fwu_handleMesk("f:messagepump()");
        }
        // Sent after the end report, which makes "destroyed" the last entry of the list.
        fwu_handleMesk("f:destroy(id=0;)");
        return sentMesks();
    }

    static bool endedIn(const Strings& sent)
    {
        return std::any_of(sent.begin(), sent.end(), [](const std::string& text) {
            return text.rfind("f:succeeded", 0) == 0 || text.rfind("f:failed", 0) == 0;
        });
    }

    // Members are destroyed in reverse order, so the rig outlives both types declared after it.
    kuldar::test::BridgeRig rig;
    InstalledUpdaterType lowEnergy{
        checkType("lecheck", [](const StrategyRequest& r) { return std::make_unique<LowEnergyCheck>(r); })};
    InstalledUpdaterType classic{classicCheckType()};
    Bthp_Callback lowEnergySlot = nullptr;
    Btp_Callback classicSlot = nullptr;
};

TEST_F(EngineBesideLinkCoreTest, ALowEnergyRobotIsUpdatedAndTheCoreConnectsItAgain)
{
    const auto robot = rig.world->addRobot(9);
    startEngine();
    const Strings sent = update("f:create(type=lecheck;name=" + robot->name() + ";ds=" +
                                kuldar::test::discoveryStringOf(*robot) + ";)");
    // Four steps give 0, 1/4, 2/4 and 3/4, each reported before its step. The end is reported as
    // "succeeded" and not as the value 1.
    EXPECT_EQ(sent, (Strings{"f:created(id=0;)", "f:progress(id=0;value=0.000000;)", "f:progress(id=0;value=0.250000;)",
                             "f:progress(id=0;value=0.500000;)", "f:progress(id=0;value=0.750000;)",
                             "f:succeeded(id=0;)", "f:destroyed(id=0;)"}));
    // Gives the link one simulated second to go down.
    rig.queue.advance(1s);
    EXPECT_FALSE(robot->isLinked());
    stopEngine();

    // The core starts after the engine has given the slots back. In the other order, the engine's
    // stop would overwrite what the core had set.
    rig.startCore();
    rig.connect(*robot);
    EXPECT_TRUE(robot->isLinked());
}

TEST_F(EngineBesideLinkCoreTest, AClassicRobotIsUpdatedAndTheCoreConnectsItAgain)
{
    const auto robot = rig.world->addRobot(7);
    // Whatever adding the robot queued runs while the core is still up.
    rig.queue.runUntilIdle();
    startEngine();
    const Strings sent = update("f:create(type=classiccheck;mac=" + robot->identifier() + ";)");
    // Two steps, so the values are 0 and 1/2.
    EXPECT_EQ(sent, (Strings{"f:created(id=0;)", "f:progress(id=0;value=0.000000;)", "f:progress(id=0;value=0.500000;)",
                             "f:succeeded(id=0;)", "f:destroyed(id=0;)"}));
    EXPECT_FALSE(robot->isLinked());
    stopEngine();

    rig.startCore();
    rig.connect(*robot);
    EXPECT_TRUE(robot->isLinked());
}

}  // namespace
}  // namespace firmware_updater::test
