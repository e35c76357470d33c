#include "sdk/toys/KDRKuldarZunoToy.h"

#include "tests/sdk/support/RecordingToy.h"
#include "tests/sdk/support/SimulatedToyRig.h"
#include "tests/sdk/toys/FacadeCommandRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace kdr::test {
namespace {

using Zuno = KDRKuldarZunoToy;
using Row = FacadeCommandRow<Zuno>;

// The robot's commands in creation order.
std::vector<Row> zunoRows()
{
    const uint8_t any = KDRDefaultTarget;
    return {
        {"ping", 0x10, 0, any, [](Zuno& toy) { toy.pingWithData(std::vector<uint8_t>{1, 2}); }},
        {"getApiProtocolVersion", 0x10, 1, any, [](Zuno& toy) { toy.getApiProtocolVersion(); }},
        {"sendCommandToShell", 0x10, 2, any, [](Zuno& toy) { toy.sendCommandToShellWithShellCommandString("ls"); }},
        listenerOnly<Zuno>("sendStringToConsole", 0x10, 3),
        {"getMainAppVersion", 0x11, 0, any, [](Zuno& toy) { toy.getMainAppVersion(); }},
        {"getBootloaderVersion", 0x11, 1, any, [](Zuno& toy) { toy.getBootloaderVersion(); }},
        {"getBoardRevision", 0x11, 3, any, [](Zuno& toy) { toy.getBoardRevision(); }},
        {"getMacAddress", 0x11, 6, any, [](Zuno& toy) { toy.getMacAddress(); }},
        {"getModelNumber", 0x11, 18, any, [](Zuno& toy) { toy.getModelNumber(); }},
        {"getStatsId", 0x11, 19, any, [](Zuno& toy) { toy.getStatsId(); }},
        {"getProcessorName", 0x11, 31, any, [](Zuno& toy) { toy.getProcessorName(); }},
        {"getThreeCharacterSku", 0x11, 40, any, [](Zuno& toy) { toy.getThreeCharacterSku(); }},
        {"enableDesktoyMode", 0x12, 41, any, [](Zuno& toy) { toy.enableDesktoyModeWithIsEnabled(true); }},
        {"enterDeepSleep", 0x13, 0, any, [](Zuno& toy) { toy.enterDeepSleepWithSecondsUntilDeepSleep(5); }},
        {"sleep", 0x13, 1, any, [](Zuno& toy) { toy.sleep(); }},
        {"getBatteryVoltage", 0x13, 3, any, [](Zuno& toy) { toy.getBatteryVoltage(); }},
        {"getBatteryState", 0x13, 4, any, [](Zuno& toy) { toy.getBatteryState(); }},
        {"enableBatteryStateChangedNotify", 0x13, 5, any,
         [](Zuno& toy) { toy.enableBatteryStateChangedNotifyWithIsEnabled(true); }},
        listenerOnly<Zuno>("batteryStateChangedNotify", 0x13, 6),
        {"wake", 0x13, 13, any, [](Zuno& toy) { toy.wake(); }},
        {"getBatteryPercentage", 0x13, 16, any, [](Zuno& toy) { toy.getBatteryPercentage(); }},
        {"getBatteryVoltageState", 0x13, 23, any, [](Zuno& toy) { toy.getBatteryVoltageState(); }},
        listenerOnly<Zuno>("willSleepNotify", 0x13, 25),
        listenerOnly<Zuno>("didSleepNotify", 0x13, 26),
        {"setRawMotors", 0x16, 1, any, [](Zuno& toy) { toy.setRawMotorsWithLeftMode(1, 100, 2, 100); }},
        {"resetYaw", 0x16, 6, any, [](Zuno& toy) { toy.resetYaw(); }},
        {"driveWithHeading", 0x16, 7, any, [](Zuno& toy) { toy.driveWithHeadingWithSpeed(100, 90, 0); }},
        {"setStabilization", 0x16, 12, any, [](Zuno& toy) { toy.setStabilizationWithIndex(1); }},
        {"setSensorStreamingMask", 0x18, 0, any,
         [](Zuno& toy) { toy.setSensorStreamingMaskWithInterval(250, 0, 0x40); }},
        {"getSensorStreamingMask", 0x18, 1, any, [](Zuno& toy) { toy.getSensorStreamingMask(); }},
        listenerOnly<Zuno>("sensorStreamingDataNotify", 0x18, 2),
        {"setExtendedSensorStreamingMask", 0x18, 12, any,
         [](Zuno& toy) { toy.setExtendedSensorStreamingMaskWithDataMask(0x2000000); }},
        {"getExtendedSensorStreamingMask", 0x18, 13, any, [](Zuno& toy) { toy.getExtendedSensorStreamingMask(); }},
        {"enableGyroMaxNotify", 0x18, 15, any, [](Zuno& toy) { toy.enableGyroMaxNotifyWithIsEnabled(true); }},
        listenerOnly<Zuno>("gyroMaxNotify", 0x18, 16),
        {"configureCollisionDetection", 0x18, 17, any,
         [](Zuno& toy) { toy.configureCollisionDetectionWithXThreshold(1, 2, 3, 4, 5); }},
        listenerOnly<Zuno>("collisionDetectedNotify", 0x18, 18),
        {"resetLocatorXAndY", 0x18, 19, any, [](Zuno& toy) { toy.resetLocatorXAndY(); }},
        {"enableCollisionDetectedNotify", 0x18, 20, any,
         [](Zuno& toy) { toy.enableCollisionDetectedNotifyWithIsEnabled(true); }},
        {"setLocatorFlags", 0x18, 23, any, [](Zuno& toy) { toy.setLocatorFlagsWithFlags(1); }},
        {"setBluetoothName", 0x19, 3, any, [](Zuno& toy) { toy.setBluetoothNameWithName("ZU-1"); }},
        {"getBluetoothName", 0x19, 4, any, [](Zuno& toy) { toy.getBluetoothName(); }},
        {"setAllLedsWith16BitMask", 0x1A, 14, any,
         [](Zuno& toy) { toy.setAllLedsWith16BitMaskWithLedGroup(0x7, std::vector<uint8_t>{1, 2, 3}); }},
        {"startIdleLedAnimation", 0x1A, 25, any, [](Zuno& toy) { toy.startIdleLedAnimation(); }},
        {"getPendingUpdateFlags", 0x1D, 13, any, [](Zuno& toy) { toy.getPendingUpdateFlags(); }},
        {"exitFactoryMode", 0x1F, 21, any, [](Zuno& toy) { toy.exitFactoryMode(); }},
        {"getChassisId", 0x1F, 39, any, [](Zuno& toy) { toy.getChassisId(); }},
    };
}

// What the robot sends by itself has no operation on the class, only the listener pair; and no
// operation takes the caller's target.
template <class T>
concept SendsConsoleStrings = requires(T& toy) { toy.sendStringToConsole(); };
template <class T>
concept TakesATarget = requires(T& toy) { toy.getMainAppVersionWithTarget(uint8_t{0x11}); };
static_assert(!SendsConsoleStrings<Zuno> && !TakesATarget<Zuno>);

class KDRKuldarZunoToyTest : public RecordingToyTest {};

TEST_F(KDRKuldarZunoToyTest, OffersItsCommandsPlainAndSendsThemToTheDefaultTarget)
{
    const auto toy = makeRecordingToy<Zuno>("ZU-0001", KDRToyTypeZuno);
    EXPECT_TRUE(toy->takeSent().empty()) << "creating the toy sends nothing";
    expectCommandTable(*toy, zunoRows());
}

TEST_F(KDRKuldarZunoToyTest, MessagesReachListenersAddedThroughTheToy)
{
    const auto toy = makeRecordingToy<Zuno>("ZU-0001", KDRToyTypeZuno);
    int sleeps = 0;
    const auto listener = KDRPowerDidSleepNotify::makeListener([&](const auto& error, uint8_t) {
        EXPECT_FALSE(error);
        ++sleeps;
    });
    toy->addDidSleepNotifyAsyncListener(listener);
    toy->respond(0x13, 26, {});
    toy->removeDidSleepNotifyAsyncListener(listener);
    toy->respond(0x13, 26, {});
    EXPECT_EQ(sleeps, 1);
}

TEST(KDRKuldarZunoToySimulatedTest, DrivesAndLightsTheRobot)
{
    SimulatedToyRig<Zuno> rig(KDRToyTypeZuno);
    rig.toy->driveWithHeadingWithSpeed(128, 90, 0);
    rig.toy->setAllLedsWith16BitMaskWithLedGroup(0x3, std::vector<uint8_t>{10, 20});
    rig.run(std::chrono::seconds(1));
    EXPECT_GT(rig.robot->motion().pose().speed, 0);
    EXPECT_EQ(rig.robot->io().ledBrightness(1), 20);
}

}  // namespace
}  // namespace kdr::test
