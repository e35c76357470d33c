// The robot manager's hooks on every model: each sends exactly its listed steps, in order, with
// the command-queuing switch in its place; the rover's efuse query follows a turn later.
#include "app/drive/sensors/RobotSensorData.h"
#include "sdk/core/KDRDriveControlProtocol.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "tests/app/robot/wrapper/WrapperRig.h"

namespace kuldar::test {
namespace {

class KuldarQuevToyHooksTest : public WrapperTest {
protected:
    // Every test of the fixture starts with this volume in the settings. The connect hook gets no
    // volume as an argument, so it must read the setting to match the setVolume(300) among the
    // expected steps.
    KuldarQuevToyHooksTest() { accounts.settings()->setRobotVolume(300); }

    // What a fresh wrapper of the model sends for the steps, each step an operation of its own.
    std::vector<std::string> stepsOf(Model model, const std::function<void(KuldarQuevToy&)>& steps)
    {
        Timeline timeline;
        // The twin uses the same owner and accounts as the wrapper under test, so both read the
        // same settings. It has a toy of its own, which keeps its state apart from the wrapper's.
        KuldarQuevToy twin(recordingToyOf(model).toy, owner, accounts);
        steps(twin);
        return timeline.take();
    }
};

TEST_F(KuldarQuevToyHooksTest, ConnectingLightsConfiguresAndQueuesThenArmsTheRoversProtections)
{
    for (const auto model : allModels()) {
        SCOPED_TRACE(nameOf(model));
        const auto expected = stepsOf(model, [](KuldarQuevToy& robot) {
            robot.turnOnLights();
            robot.setHeadRotation(0);
            robot.setShoulderMode(1);
            robot.setVolume(300);
            robot.configureLocator();
            robot.enableCollisionDetection();
            // Models whose toy has no sensor control give null here and skip both settings. For
            // the others the interval is set before the count.
            if (auto* sensors = robot.toy()->as<KDRToyHasSensorControlProtocol>()) {
                sensors->getSensorControl()->setInterval(150);
                sensors->getSensorControl()->setCount(0);
            }
            robot.toy()->enableCommandQueuing(true);
            robot.enableMotorThermalProtection();
            robot.enableMotorFault();
            robot.enableMotorStall();
        });
        // The efuse query goes out only when the queue runs, so it is recorded apart from the
        // other steps. The queue has to run inside the lambda, because the twin is destroyed as
        // soon as stepsOf returns.
        const auto efuseQuery = stepsOf(model, [this](KuldarQuevToy& robot) {
            robot.enableEfuse();
            core.queue.runUntilIdle();
        });
        // Opened once both expected lists are complete, so that it records the hook alone. The
        // first take() comes before the queue runs and must not contain the efuse query yet.
        Timeline timeline;
        auto& robot = wrapperOf(model);
        robot.onRobotConnect();
        EXPECT_EQ(timeline.take(), expected);
        core.queue.runUntilIdle();
        EXPECT_EQ(timeline.take(), efuseQuery);
        // Two empty lists would also compare equal, so this pins down that the rover really sends
        // a query and that the other models send none.
        EXPECT_EQ(efuseQuery.empty(), model != Model::qvx);
    }
}

TEST_F(KuldarQuevToyHooksTest, AProgramTakesTheRobotDarkAtHeadingZeroWithoutQueuing)
{
    for (const auto model : allModels()) {
        SCOPED_TRACE(nameOf(model));
        const auto expected = stepsOf(model, [](KuldarQuevToy& robot) {
            robot.turnOffLights();
            robot.setHeading(0);
            robot.resetLocator();
            robot.toy()->enableCommandQueuing(false);
            robot.enableColorDetection(true);
        });
        Timeline timeline;
        wrapperOf(model).onProgramStart();
        EXPECT_EQ(timeline.take(), expected);
    }

    // Spelled out for one robot: lights off, heading 0, locator reset, queuing off.
    const auto drive = driveSends(Model::tx4, [](auto& control) { control.setHeading(0); });
    Timeline timeline;
    wrapperOf(Model::tx4).onProgramStart();
    // The commands are turned into text because the timeline mixes them with plain entries such as
    // "queuing off" in one ordered list.
    std::vector<std::string> tx4{::testing::PrintToString(SentCommand{0x02, 32, {0, 0, 0}, 255}),
                                 ::testing::PrintToString(SentCommand{0x02, 33, {0}, 255})};
    for (const auto& command : drive) tx4.push_back(::testing::PrintToString(command));
    tx4.push_back(::testing::PrintToString(SentCommand{0x02, 19, {0, 0, 0, 0, 0, 0, 0}, 255}));
    // This is the last entry for the Tx4: the colour detection step that follows it in the list
    // above sends this model nothing.
    tx4.emplace_back("queuing off");
    EXPECT_EQ(timeline.take(), tx4);
}

TEST_F(KuldarQuevToyHooksTest, AStoppedProgramLeavesTheRobotStillQueuingStabilizedAndInTheUsersLights)
{
    for (const auto model : allModels()) {
        SCOPED_TRACE(nameOf(model));
        const auto expected = stepsOf(model, [](KuldarQuevToy& robot) {
            robot.rollStop(0);
            robot.stopRobotToRobotInfraredBroadcasting();
            robot.stopRobotToRobotInfraredFollowing();
            robot.stopRobotToRobotInfraredEvading();
            robot.listenForRobotToRobotInfraredMessage({0, 1, 2, 3, 4, 5, 6, 7}, 0);
            robot.stopAnimation();
            robot.stopSound();
            robot.setStabilization(true);
            robot.setHeadRotation(0);
            robot.setShoulderMode(1);
            robot.resetLedMatrix();
            robot.setLedMatrixFrameRotation(0);
            robot.overrideMatrixAnimationGlobalSettingsWithSpeedFps(0, 0);
            // On the Kest and the Qvx this also fills the matrix with the user's colour, so it
            // comes after the steps that reset the matrix.
            robot.turnOnLights();
            robot.toy()->enableCommandQueuing(true);
            robot.enableColorDetection(false);
        });
        Timeline timeline;
        wrapperOf(model).onProgramStop();
        const auto steps = timeline.take();
        EXPECT_EQ(steps, expected);
        // A switch missing from both the hook and the twin would go unnoticed in the comparison
        // above. Counting it shows that it is there, once, on every model.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "queuing on"), 1);
    }
}

}  // namespace
}  // namespace kuldar::test
