// The wrapper over the real toy layer and link core, driving a simulated robot of each
// generation on virtual time: a roll and a light reach the robot, and the robot manager's hooks
// reach it whole.
#include "app/account/AccountManager.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/UserDefaults.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyListener.h"
#include "sdk/core/KDRSensorReceived.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "sdk/toys/KDRKuldarZunoToy.h"
#include "sdk/toys/KDRTX4Toy.h"
#include "tests/app/robot/wrapper/WrapperRig.h"
#include "tests/sdk/support/SimulatedToyRig.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

class SensorPackets : public KuldarQuevToyListener, public KDRSensorReceived {
public:
    void sensorDataReceived(const KDRSensorReadings&) override { ++packets; }
    int packets = 0;
};

template <class Toy>
class SimulatedWrapper {
public:
    explicit SimulatedWrapper(int32_t toyType) : rig(toyType) {}

    kdr::test::SimulatedToyRig<Toy> rig;
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    AccountManager accounts{defaults};
    RecordingOwner owner;
    KuldarQuevToy wrapper{rig.toy, owner, accounts};
};

// A negative heading reaches the robot as the same direction.
TEST(KuldarQuevToySimulatedTest, ASecondGenerationRobotRollsAndLightsUp)
{
    SimulatedWrapper<KDRKuldarZunoToy> zuno(KDRToyTypeZuno);
    const auto listener = std::make_shared<SensorPackets>();
    zuno.wrapper.addResponseListener(listener);
    ASSERT_TRUE(zuno.rig.toy->getSensorControl()->enableSensors({"speed"}, nullptr));
    zuno.wrapper.rollStart(-90, 128, false);
    zuno.wrapper.setMainLed(10, 20, 30, false);
    zuno.rig.run(2s);

    EXPECT_TRUE(zuno.rig.robot->motion().isMoving());
    EXPECT_EQ(zuno.rig.robot->motion().pose().heading, 270);
    EXPECT_EQ(zuno.rig.robot->io().ledBrightness(1), 10);
    EXPECT_EQ(zuno.rig.robot->io().ledBrightness(2), 20);
    EXPECT_EQ(zuno.rig.robot->io().ledBrightness(3), 30);
    EXPECT_GT(listener->packets, 0) << "sensor data reaches a listener registered through the wrapper";
}

TEST(KuldarQuevToySimulatedTest, AFirstGenerationRobotRollsAndLightsUp)
{
    SimulatedWrapper<KDRTX4Toy> tx4(KDRToyTypeTX4);
    tx4.wrapper.rollStart(-90, 128, false);
    tx4.wrapper.setMainLed(10, 20, 300, false);
    tx4.rig.run(2s);

    EXPECT_TRUE(tx4.rig.robot->motion().isMoving());
    EXPECT_EQ(tx4.rig.robot->motion().pose().heading, 270);
    EXPECT_EQ(tx4.rig.robot->v1Robot().mainLed(), (std::array<uint8_t, 3>{10, 20, 44}));
}

using CommandIds = std::vector<std::pair<uint8_t, uint8_t>>;

// The hooks of a connection and one program run reach the robot in the order a recording toy of
// its class hears them, and give it back with its lights on (the Zuno's idle animation).
TEST(KuldarQuevToySimulatedTest, TheHooksOfAConnectionAndAProgramRunReachTheRobot)
{
    SimulatedWrapper<KDRKuldarZunoToy> zuno(KDRToyTypeZuno);
    SensorStore::setDirectory(zuno.folder.path());
    const auto runHooks = [](KuldarQuevToy& robot) {
        robot.onRobotConnect();
        robot.onProgramStart();
        robot.onProgramStop();
    };

    const RecordedToy recording = recordingToyOf(Model::zuno);
    KuldarQuevToy recorded(recording.toy, zuno.owner, zuno.accounts);
    runHooks(recorded);
    CommandIds expected;
    for (const auto& command : recording.takeSent()) expected.emplace_back(command.device, command.command);

    runHooks(zuno.wrapper);
    zuno.rig.run(2s);
    CommandIds received;
    for (const auto& command : zuno.rig.takeReceived()) received.emplace_back(command.deviceId, command.commandId);
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(zuno.rig.robot->io().isIdleLedAnimationRunning());
    EXPECT_FALSE(zuno.rig.robot->motion().isMoving());
    SensorStore::closeThreadConnection();
}

}  // namespace
}  // namespace kuldar::test
