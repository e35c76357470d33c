// How an update job ends other than by success: cancelled at each stage, and Bluetooth switched
// off. After every ending the link core owns Bluetooth again and connects the robot.
#include "tests/firmware/toy/UpdateJobTest.h"

namespace firmware_updater::test {
namespace {

// Hears the engine's messages before the job does, and can act on them first.
class EngineMessageSpy : public KDRMeskReceived {
public:
    void meskReceived(const KDRMesk&, void*) override {}
    void meskReceived(const KDRMesk& mesk) override
    {
        if (onMesk) onMesk(mesk);
    }
    std::function<void(const KDRMesk&)> onMesk;
};

class KDRFirmwareUpdaterEndingsTest : public UpdateJobTest {
protected:
    KDRFirmwareUpdaterEndingsTest()
    {
        plan = [](const StrategyRequest& request) { return std::make_unique<LowEnergyCheck>(request, 10s); };
        robot = toys.core.world->addRobot(KDRToyTypeZuno);
        job = jobOf(connectedToy(*robot));
    }

    // The names of the messages the job sent to the engine.
    Texts sentToEngine() const
    {
        Texts names;
        const std::string sending = "INFO >> Sending mesk: ";
        for (const auto& line : toys.core.linesOf("KDRFirmwareCoreBridge")) {
            if (line.rfind(sending, 0) == 0) names.push_back(line.substr(sending.size()));
        }
        return names;
    }

    // The robot is ready again through the toy box, after it was put away.
    void expectRobotBack()
    {
        expectCoreOwnsBluetooth();
        EXPECT_EQ(toys.listener->take(), (Texts{"put away " + robot->name(), "ready " + robot->name()}));
        EXPECT_TRUE(robot->isLinked());
    }

    std::shared_ptr<kuldar::SimRobot> robot;
    std::shared_ptr<KDRFirmwareUpdater> job;
};

TEST_F(KDRFirmwareUpdaterEndingsTest, CancelledWhileTheRobotIsPutAwayTheEngineNeverStarts)
{
    ASSERT_TRUE(job);
    job->start();
    job->cancel();
    EXPECT_FALSE(job->running());
    EXPECT_TRUE(listener->heard.empty()) << "told by a task of its own";
    run(10s);

    EXPECT_EQ(listener->heard, (Texts{"cancelled"}));
    EXPECT_FALSE(logged("INFO >> Starting FW bridge"));
    EXPECT_TRUE(toys.core.linesOf("KDRFirmwareCoreBridge").empty());
    expectRobotBack();
}

// The engine numbers the update only in its answer to the create: a cancel asked before that
// answer is sent as soon as it comes.
TEST_F(KDRFirmwareUpdaterEndingsTest, CancelledBeforeTheEngineCreatedTheUpdateItIsCancelledOnceCreated)
{
    ASSERT_TRUE(job);
    const auto spy = std::make_shared<EngineMessageSpy>();
    spy->onMesk = [&](const KDRMesk& mesk) {
        if (mesk.name() == "created") {
            EXPECT_FALSE(job->nativeId());
            job->cancel();
        }
    };
    KDRFirmwareCoreBridge::sharedBridge().addMeskListener(spy);
    job->start();
    ASSERT_TRUE(runToTheEnd(*job));
    KDRFirmwareCoreBridge::sharedBridge().removeMeskListener(spy);

    EXPECT_EQ(listener->ends(), (Texts{"cancelled"}));
    EXPECT_EQ(sentToEngine(), (Texts{"create", "start", "cancel", "destroy"}));
    EXPECT_TRUE(logged("INFO >> FWU process cancelled"));
    expectRobotBack();
}

TEST_F(KDRFirmwareUpdaterEndingsTest, CancelledWhileUpdatingTheUpdateEndsCancelled)
{
    ASSERT_TRUE(job);
    job->start();
    ASSERT_TRUE(runUntil([&] { return logged("INFO >> FWU process progress: 60.00%"); }));
    job->cancel();
    job->cancel();
    ASSERT_TRUE(runToTheEnd(*job));

    EXPECT_EQ(listener->ends(), (Texts{"cancelled"}));
    job->cancel();
    EXPECT_TRUE(logged("WARNING >> Not running"));
    expectRobotBack();
}

// Switched off mid-update: the update is stopped and destroyed, the listeners hear Bluetooth off
// and nothing else, and the robot is left alone. Once Bluetooth is back, the link core connects
// it, and the next start of the job brings it back by itself again.
TEST_F(KDRFirmwareUpdaterEndingsTest, BluetoothSwitchedOffStopsTheUpdateWithoutReconnecting)
{
    ASSERT_TRUE(job);
    job->start();
    ASSERT_TRUE(runUntil([&] { return logged("INFO >> FWU process progress: 60.00%"); }));
    toys.core.world->setAdapterPowered(false);
    ASSERT_TRUE(runToTheEnd(*job));

    EXPECT_EQ(listener->ends(), (Texts{"bluetooth off"}));
    EXPECT_FALSE(job->reconnect());
    EXPECT_EQ(jobLinesFrom("INFO >> Bluetooth turned OFF", 3),
              (Texts{"INFO >> Bluetooth turned OFF", "INFO >> Attempting to shutdown FWU processes",
                     "INFO >> Cleaning up FWU process"}));
    EXPECT_TRUE(logged("INFO >> Reconnect flag is OFF - not reconnecting"));
    const Texts bridgeLines = toys.core.linesOf("KDRFirmwareCoreBridge");
    EXPECT_NE(std::find(bridgeLines.begin(), bridgeLines.end(), "INFO >> Received mesk: b:getbthstate(state=off;)"),
              bridgeLines.end());
    EXPECT_NE(std::find(bridgeLines.begin(), bridgeLines.end(), "INFO >> Sending mesk: stop"), bridgeLines.end());
    expectCoreOwnsBluetooth();
    EXPECT_EQ(toys.listener->take(), (Texts{"put away " + robot->name()}));

    toys.core.world->setAdapterPowered(true);
    run(2s);
    job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);
    listener->heard.clear();
    job->start();
    ASSERT_TRUE(runToTheEnd(*job));
    EXPECT_EQ(listener->ends(), (Texts{"success"}));
    expectRobotBack();
}

// Switched off before the engine started: the robot goes with Bluetooth and the engine starts
// without a word of it, so the update fails when its connection gives up. The link core is back,
// and once Bluetooth is on again the robot with it.
TEST_F(KDRFirmwareUpdaterEndingsTest, BluetoothOffBeforeTheEngineStartsEndsInFailure)
{
    ASSERT_TRUE(job);
    job->start();
    toys.core.world->setAdapterPowered(false);
    ASSERT_TRUE(runToTheEnd(*job));

    EXPECT_EQ(listener->ends(), (Texts{"failed 0"}));
    expectCoreOwnsBluetooth();
    toys.core.world->setAdapterPowered(true);
    run(10s);
    expectRobotBack();
}

// The job of a robot that went with Bluetooth is left without a robot; started again it
// connects its robot once more at the end, here after a cancel.
TEST_F(KDRFirmwareUpdaterEndingsTest, AStartAfterBluetoothWasOffReconnectsAgain)
{
    ASSERT_TRUE(job);
    void* const nativeToy = toys.listener->toys.back()->nativeToy();
    job->start();
    ASSERT_TRUE(runUntil([&] { return job->nativeId().has_value(); }));
    toys.core.world->setAdapterPowered(false);
    ASSERT_TRUE(runToTheEnd(*job));
    toys.core.world->setAdapterPowered(true);
    run(2s);
    toys.listener->take();

    job->start();
    EXPECT_TRUE(job->reconnect());
    job->cancel();
    // The robot is already away: the link core's report stands in for the one the job waits for.
    toys.state(nativeToy, 0);
    run(10s);
    EXPECT_EQ(jobLinesFrom("INFO >> Cancelling", 3),
              (Texts{"INFO >> Cancelling", "INFO >> Toy disconnected", "INFO >> Reconnect to toy"}));
    expectCoreOwnsBluetooth();
    EXPECT_EQ(toys.listener->take(), (Texts{"ready " + robot->name()}));
}

}  // namespace
}  // namespace firmware_updater::test
