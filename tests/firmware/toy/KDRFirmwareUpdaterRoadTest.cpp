// The whole road of an update job: the robot put away, the link core stopped, the engine started
// with its pump, the update created, started, followed and destroyed, the engine stopped, the
// link core started again and the robot ready again through the toy box.
#include "tests/firmware/toy/UpdateJobTest.h"

#include "firmware/strategies/ZunoStrategy.h"
#include "link/platform/sim/SimDfuBootloader.h"
#include "link/platform/sim/SimStBootloader.h"

namespace firmware_updater::test {
namespace {

class KDRFirmwareUpdaterRoadTest : public UpdateJobTest {};

TEST_F(KDRFirmwareUpdaterRoadTest, UpdatesABluetoothLowEnergyRobotAndConnectsItAgain)
{
    const auto robot = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->type(), KDRFirmwareUpdaterTypeZuno);

    job->start();
    EXPECT_TRUE(job->running());
    ASSERT_TRUE(runToTheEnd(*job));

    EXPECT_EQ(jobLinesFrom("INFO >> Starting", 12),
              (Texts{"INFO >> Starting", "INFO >> Disconnect toy", "INFO >> Toy disconnected", "INFO >> Starting FW bridge",
                     "INFO >> Following files will be used: " + nordicBin + ", " + nordicDat,
                     "INFO >> Shutting down core bridge", "INFO >> Initializing FW core bridge", "INFO >> FWU process created",
                     "INFO >> FWU process progress: 0.00%", "INFO >> FWU process progress: 25.00%",
                     "INFO >> FWU process progress: 50.00%", "INFO >> FWU process progress: 75.00%"}));
    EXPECT_EQ(jobLinesFrom("INFO >> FWU process completed", 6),
              (Texts{"INFO >> FWU process completed successfully", "INFO >> Cleaning up FWU process",
                     "INFO >> FWU process destroyed", "INFO >> Restoring core bridge", "INFO >> Reconnect to toy",
                     // The robot's new toy makes its own job.
                     "INFO >> Initializing with toy name " + robot->name()}));
    // The pump's own message is never logged.
    EXPECT_EQ(toys.core.linesOf("KDRFirmwareCoreBridge"),
              (Texts{"INFO >> Initialized", "INFO >> Sending mesk: create", "INFO >> Received mesk: f:created(id=0;)",
                     "INFO >> Sending mesk: start", "INFO >> Received mesk: f:progress(id=0;value=0.000000;)",
                     "INFO >> Received mesk: f:progress(id=0;value=0.250000;)",
                     "INFO >> Received mesk: f:progress(id=0;value=0.500000;)",
                     "INFO >> Received mesk: f:progress(id=0;value=0.750000;)",
                     "INFO >> Received mesk: f:succeeded(id=0;)", "INFO >> Sending mesk: destroy",
                     "INFO >> Received mesk: f:destroyed(id=0;)", "INFO >> Finalized"}));
    // What the create carried: the name, the images in the type's order, the job's pacing.
    EXPECT_EQ(lastRequest.identity, robot->name());
    EXPECT_EQ(lastRequest.images, (std::vector<Bytes>{{'i', 'm', 'a', 'g', 'e'}, {'i', 'n', 'i', 't'}}));
    EXPECT_EQ(lastRequest.throttle, 9);
    EXPECT_EQ(lastRequest.delay, 1);

    EXPECT_EQ(listener->heard, (Texts{"progress 0.00", "progress 0.25", "progress 0.50", "progress 0.75",
                                      "success"}));
    EXPECT_FALSE(job->running());
    EXPECT_FALSE(job->nativeId());
    expectCoreOwnsBluetooth();
    EXPECT_EQ(toys.listener->take(), (Texts{"put away " + robot->name(), "ready " + robot->name()}));
    EXPECT_TRUE(robot->isLinked());
}

// The engine's own small-ball strategy behind the job: the robot's radio processor takes the
// new image and the robot comes back with no update pending.
TEST_F(KDRFirmwareUpdaterRoadTest, UpdatesASmallBallWithTheEnginesStrategy)
{
    plan = &ZunoStrategy::build;
    const auto robot = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);
    const Bytes nordic(1000, 0x3C);
    const auto file = [this](const std::string& name, const Bytes& bytes) {
        return writeFile(name, std::string(bytes.begin(), bytes.end()));
    };
    job->setNordicBinPath(file("zuno.bin", nordic));
    job->setNordicDatPath(file("zuno.dat", kuldar::SimDfuBootloader::initPacket({1, 2, 3, 4, 5, 6})));

    job->start();
    ASSERT_TRUE(runToTheEnd(*job));

    EXPECT_EQ(listener->ends(), (Texts{"success"}));
    EXPECT_EQ(robot->dfuBootloader().activatedImage(), nordic);
    EXPECT_EQ(robot->stBootloader().pendingFlags(), 0U);
    EXPECT_EQ(robot->application(), kuldar::SimApplication::Main);
    expectCoreOwnsBluetooth();
    EXPECT_EQ(toys.listener->take(), (Texts{"put away " + robot->name(), "ready " + robot->name()}));
}

TEST_F(KDRFirmwareUpdaterRoadTest, UpdatesTheClassicRobotByItsAddressAndFindsItAgain)
{
    const auto robot = toys.core.world->addRobot(KDRToyTypeKuldar);
    toys.core.queue.runUntilIdle();
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->type(), KDRFirmwareUpdaterTypeClassic);
    EXPECT_EQ(job->macAddress(), robot->identifier());
    job->setNordicDatPath("");
    job->setV1BinPath(nordicBin);

    job->start();
    ASSERT_TRUE(runToTheEnd(*job));

    EXPECT_EQ(lastRequest.identity, robot->identifier());
    EXPECT_EQ(listener->ends(), (Texts{"success"}));
    EXPECT_TRUE(logged("INFO >> Reconnect to toy"));
    expectCoreOwnsBluetooth();
    EXPECT_EQ(toys.listener->take(), (Texts{"put away " + robot->name(), "ready " + robot->name()}));
}

// A failing step ends the update; the engine has let go of the robot it had connected, and the
// link core connects it.
TEST_F(KDRFirmwareUpdaterRoadTest, AFailedUpdateEndsWithFailureAndTheRobotComesBack)
{
    const auto journal = std::make_shared<Texts>();
    plan = [journal](const StrategyRequest& request) {
        auto strategy = std::make_unique<Strategy>();
        auto central = std::make_shared<CentralManager>();
        strategy->addStep(std::make_unique<ConnectToPeripheralByNameStep>(central, request.identity, ""));
        strategy->addStep(std::make_unique<ScriptedStep>("write", std::vector<Act>{fails(-405, true)}, journal,
                                                         ScriptedStep::Options{}));
        return strategy;
    };
    const auto robot = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);
    const auto another = std::make_shared<RecordingJobListener>();
    job->addMessageListener(another);

    job->start();
    ASSERT_TRUE(runToTheEnd(*job));

    EXPECT_EQ(listener->ends(), (Texts{"failed 0"}));
    EXPECT_EQ(another->heard, listener->heard);
    EXPECT_EQ(jobLinesFrom("INFO >> FWU process failed", 3),
              (Texts{"INFO >> FWU process failed", "INFO >> Cleaning up FWU process", "INFO >> FWU process destroyed"}));
    expectCoreOwnsBluetooth();
    EXPECT_EQ(toys.listener->take(), (Texts{"put away " + robot->name(), "ready " + robot->name()}));
}

// The engine refuses a create it cannot build (here: an image it rejects) with a failure that
// names no update: there is nothing to destroy, and the job hands Bluetooth back by itself.
TEST_F(KDRFirmwareUpdaterRoadTest, ARefusedCreateEndsWithoutAnUpdateToDestroy)
{
    plan = [](const StrategyRequest&) -> std::unique_ptr<Strategy> { throw std::invalid_argument("bad image"); };
    const auto robot = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);

    job->start();
    ASSERT_TRUE(runToTheEnd(*job));

    EXPECT_EQ(listener->heard, (Texts{"failed 0"}));
    EXPECT_EQ(jobLinesFrom("INFO >> FWU process failed", 4),
              (Texts{"INFO >> FWU process failed", "INFO >> Restoring core bridge", "INFO >> Reconnect to toy",
                     "INFO >> Initializing with toy name " + robot->name()}));
    EXPECT_FALSE(logged("INFO >> Cleaning up FWU process"));
    expectCoreOwnsBluetooth();
    EXPECT_EQ(toys.listener->take(), (Texts{"put away " + robot->name(), "ready " + robot->name()}));
}

// A message the job does not know is logged, "waiting" only logged, and Bluetooth on only
// told: none of them changes the update.
TEST_F(KDRFirmwareUpdaterRoadTest, MessagesThatDoNotEndTheUpdate)
{
    plan = [](const StrategyRequest& request) { return std::make_unique<LowEnergyCheck>(request, 5s); };
    const auto robot = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);
    job->start();
    ASSERT_TRUE(runUntil([&] { return job->nativeId().has_value(); }));

    KDRFirmwareCoreBridge_meskCallback("f:rebooted(id=0;)");
    KDRFirmwareCoreBridge_meskCallback("f:waiting(id=0;)");
    KDRFirmwareCoreBridge_meskCallback("b:getbthstate(state=on;)");
    ASSERT_TRUE(runToTheEnd(*job));

    const Texts errors = toys.core.log.errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "(KDRFirmwareUpdater) ERROR >> Received an unknown mesk. Name: rebooted"),
              errors.end());
    EXPECT_TRUE(logged("INFO >> FWU process waiting"));
    EXPECT_TRUE(logged("INFO >> Bluetooth turned ON"));
    EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "bluetooth on"), 1);
    EXPECT_EQ(listener->ends(), (Texts{"success"}));
    expectCoreOwnsBluetooth();
}

}  // namespace
}  // namespace firmware_updater::test
