/*
 * Checks the Zuno toy class at two levels. Most tests use a recording toy: they call the toy or
 * one of its controls, compare the commands it sent, and play robot messages back with respond to
 * see what listeners receive. The last test drives the same controls against a simulated robot and
 * looks at its motion, lights and streamed readings. The command table supplies the device and
 * command numbers that the other tests repeat as literals, so a changed number has to be changed
 * in both places.
 */
#include "sdk/toys/KDRKuldarZunoToy.h"

#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataSpeed.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"
#include "tests/sdk/support/RecordingToy.h"
#include "tests/sdk/support/SimulatedToyRig.h"
#include "tests/sdk/toys/FacadeCommandRows.h"
#include "tests/sdk/toys/FacadeSensorStreaming.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using Zuno = KDRKuldarZunoToy;
using Row = FacadeCommandRow<Zuno>;

// The robot's commands in creation order.
std::vector<Row> zunoRows()
{
    // The rows share this one target because no call in the table passes one. A row gives name,
    // device, command, target and the call that sends it: "sleep" is device 0x13, command 1. The
    // listenerOnly rows carry just a name and the two numbers, since there is nothing to call.
    // Rows climb by device, then by command, and a new one has to go in at its creation position.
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
// Being templates, these concepts turn a missing member into false; the same requires-expression
// on a concrete type would be a compile error.
template <class T>
concept TakesATarget = requires(T& toy) { toy.getMainAppVersionWithTarget(uint8_t{0x11}); };
// Checked at compile time, so adding either member to the class stops this file from building
// before a test runs.
static_assert(!SendsConsoleStrings<Zuno> && !TakesATarget<Zuno>);

class KDRKuldarZunoToyTest : public RecordingToyTest {};

// Each row's call is made on one and the same toy, so the rows must not depend on a fresh object.
TEST_F(KDRKuldarZunoToyTest, OffersItsCommandsPlainAndSendsThemToTheDefaultTarget)
{
    const auto toy = makeRecordingToy<Zuno>("ZU-0001", KDRToyTypeZuno);
    // Asserted before the table runs, so that a command sent during construction isn't mistaken
    // for the output of the first row.
    EXPECT_TRUE(toy->takeSent().empty()) << "creating the toy sends nothing";
    expectCommandTable(*toy, zunoRows());
}

// The same message is delivered twice, once with the listener attached and once after its removal,
// so a count of 1 proves both halves: 0 would mean adding failed, 2 that removing did.
TEST_F(KDRKuldarZunoToyTest, MessagesReachListenersAddedThroughTheToy)
{
    const auto toy = makeRecordingToy<Zuno>("ZU-0001", KDRToyTypeZuno);
    int sleeps = 0;
    // The handle is kept in a variable because removal needs the same listener that was added. The
    // callback writes to a local by reference, so it must not be called after the test body ends.
    const auto listener = KDRPowerDidSleepNotify::makeListener([&](const auto& error, uint8_t) {
        EXPECT_FALSE(error);
        ++sleeps;
    });
    toy->addDidSleepNotifyAsyncListener(listener);
    // Device 0x13, command 26 is the didSleepNotify row of the table; the message has no payload.
    toy->respond(0x13, 26, {});
    toy->removeDidSleepNotifyAsyncListener(listener);
    toy->respond(0x13, 26, {});
    EXPECT_EQ(sleeps, 1);
}

TEST_F(KDRKuldarZunoToyTest, ControlsReachTheRobotThroughItsCommands)
{
    const auto toy = makeRecordingToy<Zuno>("ZU-0001", KDRToyTypeZuno);
    // Both getters must hand out the very object that ledControl() holds. The cast brings the
    // pointers to one type, so that identity is compared and not mere equivalence.
    EXPECT_EQ(dynamic_cast<KDRLedControlV2*>(toy->getLedControl().get()), toy->ledControl().get());
    EXPECT_EQ(dynamic_cast<KDRLedControlV2*>(toy->getMultiLedControl().get()), toy->ledControl().get());
    EXPECT_EQ(toy->as<KDRToyHasAnimationControlProtocol>(), nullptr);

    // LEDs 0 and 2 give the mask 1 + 4 = 5, sent high byte first as 0x00, 0x05, followed by the
    // brightness values in LED order.
    toy->getMultiLedControl()->setLeds({{0, 255}, {2, 9}});
    // Heading 370 wraps to 370 - 360 = 10, sent as 0x00, 0x0A after the speed byte 100; the
    // closing 0 is the flags byte.
    toy->getDriveControl()->rollStartWithHeading(370, 100);
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{
                                   {0x1A, 14, {0x00, 0x05, 255, 9}, 0xFF},
                                   {0x16, 7, {100, 0x00, 0x0A, 0}, 0xFF},
                               }));
}

// The first word goes with the plain streaming mask, the second with the extended one.
TEST_F(KDRKuldarZunoToyTest, SensorGroupsSetTheirBitsInTheirMaskWord)
{
    struct Case {
        std::vector<std::string> groups;
        MaskWords words;
    };
    // Quaternion takes bits 22 to 25 of the first word and gyroscope bits 23 to 25 of the second.
    // The ranges overlap, so the combined case shows that the words stay apart. The last case sets
    // bits 1 to 6: two each for locator and velocity, one each for speed and coreTime.
    const std::vector<Case> cases{
        {{"gyroscope"}, {0, 0x3800000}},
        {{"quaternion"}, {0x3C00000, 0}},
        {{"quaternion", "gyroscope"}, {0x3C00000, 0x3800000}},
        {{"attitude", "accelerometer", "accelOne"}, {0x7E200, 0}},
        {{"locator", "velocity", "speed", "coreTime"}, {0x7E, 0}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(::testing::PrintToString(one.groups));
        // A new toy for each case keeps groups enabled by an earlier one out of the mask.
        const auto toy = makeRecordingToy<Zuno>("ZU-0001", KDRToyTypeZuno);
        EXPECT_EQ(maskWordsEnabling(*toy, one.groups), one.words);
    }
}

TEST_F(KDRKuldarZunoToyTest, TheHeadAngleIsNoGroupOfTheBall)
{
    const auto toy = makeRecordingToy<Zuno>("ZU-0001", KDRToyTypeZuno);
    KDRError error;
    // An unknown group makes the call return false with code 2, and no mask command goes out.
    EXPECT_FALSE(toy->getSensorControl()->enableSensors({"m4HeadAngle"}, &error));
    EXPECT_EQ(error.code, 2);
    EXPECT_TRUE(toy->takeSent().empty());
}

TEST_F(KDRKuldarZunoToyTest, StreamedValuesArriveScaledByGroup)
{
    const auto toy = makeRecordingToy<Zuno>("ZU-0001", KDRToyTypeZuno);
    const auto heard = std::make_shared<ReadingsHeard>();
    toy->getSensorControl()->addSensorDataListener(heard);
    ASSERT_TRUE(toy->getSensorControl()->enableSensors({"locator", "velocity", "speed", "coreTime", "gyroscope"},
                                                       nullptr));
    // Commands 0 and 12 answer the two mask settings, both in play because gyroscope lives in the
    // extended word. They come before the data, as they would from a robot.
    toy->respond(0x18, 0, {});
    toy->respond(0x18, 12, {});
    // The nine floats follow mask order: locator x and y, velocity x and y, speed, coreTime, then
    // gyroscope x, y and z.
    toy->respond(0x18, 2, streamedFloats({1.25F, 2.0F, 3.0F, -0.5F, 7.0F, 99.0F, 4.0F, 5.0F, 6.0F}));

    const auto packets = heard->take();
    // One notification makes one packet holding all groups. This has to be an ASSERT, since
    // packets[0] is read next.
    ASSERT_EQ(packets.size(), 1u);
    const auto locator = readingOf<KDRSensorDataLocator>(packets[0], "locator");
    const auto velocity = readingOf<KDRSensorDataVelocity>(packets[0], "velocity");
    const auto speed = readingOf<KDRSensorDataSpeed>(packets[0], "speed");
    const auto gyroscope = readingOf<KDRSensorDataGyroscope>(packets[0], "gyroscope");
    ASSERT_TRUE(locator && velocity && speed && gyroscope);
    // Locator and velocity are multiplied by 100, so 1.25 becomes 125 and -0.5 becomes -50, while
    // speed and gyroscope pass through unchanged.
    EXPECT_DOUBLE_EQ(locator->x, 125.0);
    EXPECT_DOUBLE_EQ(locator->y, 200.0);
    EXPECT_DOUBLE_EQ(velocity->x, 300.0);
    EXPECT_DOUBLE_EQ(velocity->y, -50.0);
    EXPECT_DOUBLE_EQ(speed->speed, 7.0);
    EXPECT_DOUBLE_EQ(gyroscope->z, 6.0);
    // coreTime yields no reading, yet its 99 still takes up a slot. If the decoder failed to step
    // over it, gyroscope z would come out as 5 instead of 6.
    EXPECT_EQ(packets[0].count("coreTime"), 0u);
}

// No replies are scripted here: the simulated robot has to answer the mask commands and stream by
// itself.
TEST(KDRKuldarZunoToySimulatedTest, DrivesLightsAndStreamsThroughItsControls)
{
    SimulatedToyRig<Zuno> rig(KDRToyTypeZuno);
    const auto heard = std::make_shared<ReadingsHeard>();
    rig.toy->getSensorControl()->addSensorDataListener(heard);
    ASSERT_TRUE(rig.toy->getSensorControl()->enableSensors({"locator", "speed"}, nullptr));
    rig.toy->getDriveControl()->rollStartWithHeading(90, 128);
    rig.toy->getMultiLedControl()->setLeds({{1, 20}});
    // Controls are set before time runs, so the two seconds cover both the drive and the
    // streaming.
    rig.run(std::chrono::seconds(2));

    EXPECT_GT(rig.robot->motion().pose().speed, 0);
    EXPECT_EQ(rig.robot->io().ledBrightness(1), 20);
    const auto packets = heard->take();
    ASSERT_FALSE(packets.empty());
    // The last packet is used because the distance has had the longest time to build up. Heading
    // 90 points along positive x, and the limit of 10 applies to the scaled value.
    const auto locator = readingOf<KDRSensorDataLocator>(packets.back(), "locator");
    ASSERT_NE(locator, nullptr);
    EXPECT_GT(locator->x, 10.0) << "a robot driving to the right for a while is centimetres along";
    EXPECT_NE(readingOf<KDRSensorDataSpeed>(packets.back(), "speed"), nullptr);
}

}  // namespace
}  // namespace kdr::test
