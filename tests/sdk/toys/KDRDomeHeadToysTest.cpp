/*
 * Runs one set of tests over two robot classes that share a command table, controls and sensor
 * groups. Most tests work on a recording toy: what the toy or its controls send is collected with
 * takeSent(), and respond() plays a message from the robot. DomeHead supplies the name and type
 * for each class, and domeHeadRows() lists the commands that expectCommandTable() checks. The last
 * test goes through the same controls to a simulated robot and looks at the effect on its motion,
 * lights and sensor stream.
 */
#include "sdk/toys/KDRM4K4Toy.h"
#include "sdk/toys/KDRM4P7Toy.h"

#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/sensors/KDRSensorDataAngle.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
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

// The two dome-head robots differ in nothing but their class, so every test runs on both.
template <class Model>
struct DomeHead;
// The primary template is declared without a body, so a model that has no specialization here
// fails to compile rather than running under another robot's name or type.
template <>
struct DomeHead<KDRM4K4Toy> {
    static constexpr KDRToyType type = KDRToyTypeM4K4;
    static constexpr const char* name = "K4-0001";
};
template <>
struct DomeHead<KDRM4P7Toy> {
    static constexpr KDRToyType type = KDRToyTypeM4P7;
    static constexpr const char* name = "P7-0001";
};

// The robots' commands in creation order.
template <class T>
std::vector<FacadeCommandRow<T>> domeHeadRows()
{
    // Every row expects this target, since the operations leave the caller no way to choose one.
    const uint8_t any = KDRDefaultTarget;
    // The list has to be exact. expectCommandTable() tries all 65536 device and command pairs and
    // compares the number offered with the number of rows, so a missing, surplus or repeated row
    // fails the test. Row order is not checked, and neither are the payloads: the arguments only
    // have to make a call that sends one command. The lambdas capture nothing because a row stores
    // a plain function pointer. Listener-only rows hold a null pointer there, and the check skips
    // the call for them.
    return {
        {"ping", 0x10, 0, any, [](T& toy) { toy.pingWithData(std::vector<uint8_t>{1, 2}); }},
        {"getApiProtocolVersion", 0x10, 1, any, [](T& toy) { toy.getApiProtocolVersion(); }},
        {"sendCommandToShell", 0x10, 2, any, [](T& toy) { toy.sendCommandToShellWithShellCommandString("ls"); }},
        listenerOnly<T>("sendStringToConsole", 0x10, 3),
        {"getMainAppVersion", 0x11, 0, any, [](T& toy) { toy.getMainAppVersion(); }},
        {"getBootloaderVersion", 0x11, 1, any, [](T& toy) { toy.getBootloaderVersion(); }},
        {"getBoardRevision", 0x11, 3, any, [](T& toy) { toy.getBoardRevision(); }},
        {"getMacAddress", 0x11, 6, any, [](T& toy) { toy.getMacAddress(); }},
        {"getStatsId", 0x11, 19, any, [](T& toy) { toy.getStatsId(); }},
        {"getSecondaryMainAppVersion", 0x11, 23, any, [](T& toy) { toy.getSecondaryMainAppVersion(); }},
        listenerOnly<T>("getSecondaryMainAppVersionNotify", 0x11, 24),
        {"getProcessorName", 0x11, 31, any, [](T& toy) { toy.getProcessorName(); }},
        {"getSecondaryMcuBootloaderVersion", 0x11, 36, any,
         [](T& toy) { toy.getSecondaryMcuBootloaderVersion(); }},
        listenerOnly<T>("getSecondaryMcuBootloaderVersionNotify", 0x11, 37),
        {"getThreeCharacterSku", 0x11, 40, any, [](T& toy) { toy.getThreeCharacterSku(); }},
        {"enterDeepSleep", 0x13, 0, any, [](T& toy) { toy.enterDeepSleepWithSecondsUntilDeepSleep(5); }},
        {"sleep", 0x13, 1, any, [](T& toy) { toy.sleep(); }},
        {"getBatteryVoltage", 0x13, 3, any, [](T& toy) { toy.getBatteryVoltage(); }},
        {"getBatteryState", 0x13, 4, any, [](T& toy) { toy.getBatteryState(); }},
        {"enableBatteryStateChangedNotify", 0x13, 5, any,
         [](T& toy) { toy.enableBatteryStateChangedNotifyWithIsEnabled(true); }},
        listenerOnly<T>("batteryStateChangedNotify", 0x13, 6),
        {"wake", 0x13, 13, any, [](T& toy) { toy.wake(); }},
        {"getBatteryVoltageState", 0x13, 23, any, [](T& toy) { toy.getBatteryVoltageState(); }},
        listenerOnly<T>("willSleepNotify", 0x13, 25),
        listenerOnly<T>("didSleepNotify", 0x13, 26),
        {"enableBatteryVoltageStateChangeNotify", 0x13, 27, any,
         [](T& toy) { toy.enableBatteryVoltageStateChangeNotifyWithIsEnabled(true); }},
        listenerOnly<T>("batteryVoltageStateChangeNotify", 0x13, 28),
        {"setRawMotors", 0x16, 1, any, [](T& toy) { toy.setRawMotorsWithLeftMode(1, 100, 2, 100); }},
        {"resetYaw", 0x16, 6, any, [](T& toy) { toy.resetYaw(); }},
        {"driveWithHeading", 0x16, 7, any, [](T& toy) { toy.driveWithHeadingWithSpeed(100, 90, 0); }},
        {"genericRawMotor", 0x16, 11, any, [](T& toy) { toy.genericRawMotorWithIndex(0, 1, 50); }},
        {"setStabilization", 0x16, 12, any, [](T& toy) { toy.setStabilizationWithIndex(1); }},
        {"playAnimation", 0x17, 5, any, [](T& toy) { toy.playAnimationWithAnimationIndex(3); }},
        {"performLegAction", 0x17, 13, any, [](T& toy) { toy.performLegActionWithActionId(2); }},
        {"setHeadPosition", 0x17, 15, any, [](T& toy) { toy.setHeadPositionWithHeadPosition(45.0F); }},
        listenerOnly<T>("playAnimationCompleteNotify", 0x17, 17),
        {"getHeadPosition", 0x17, 20, any, [](T& toy) { toy.getHeadPosition(); }},
        {"setLegPosition", 0x17, 21, any, [](T& toy) { toy.setLegPositionWithLegPosition(1.5F); }},
        {"getLegPosition", 0x17, 22, any, [](T& toy) { toy.getLegPosition(); }},
        {"getLegAction", 0x17, 37, any, [](T& toy) { toy.getLegAction(); }},
        listenerOnly<T>("legActionCompleteNotify", 0x17, 38),
        {"enableLegActionNotify", 0x17, 42, any, [](T& toy) { toy.enableLegActionNotifyWithIsEnabled(true); }},
        {"stopAnimation", 0x17, 43, any, [](T& toy) { toy.stopAnimation(); }},
        {"enableIdleAnimations", 0x17, 44, any, [](T& toy) { toy.enableIdleAnimationsWithIsEnabled(false); }},
        {"enableTrophyMode", 0x17, 45, any, [](T& toy) { toy.enableTrophyModeWithIsEnabled(true); }},
        {"getTrophyModeEnabled", 0x17, 46, any, [](T& toy) { toy.getTrophyModeEnabled(); }},
        {"enableHeadResetToZeroNotify", 0x17, 57, any,
         [](T& toy) { toy.enableHeadResetToZeroNotifyWithIsEnabled(true); }},
        listenerOnly<T>("headResetToZeroNotify", 0x17, 58),
        {"setSensorStreamingMask", 0x18, 0, any, [](T& toy) { toy.setSensorStreamingMaskWithInterval(250, 0, 0x40); }},
        {"getSensorStreamingMask", 0x18, 1, any, [](T& toy) { toy.getSensorStreamingMask(); }},
        listenerOnly<T>("sensorStreamingDataNotify", 0x18, 2),
        {"setExtendedSensorStreamingMask", 0x18, 12, any,
         [](T& toy) { toy.setExtendedSensorStreamingMaskWithDataMask(0x4000000); }},
        {"getExtendedSensorStreamingMask", 0x18, 13, any, [](T& toy) { toy.getExtendedSensorStreamingMask(); }},
        {"enableGyroMaxNotify", 0x18, 15, any, [](T& toy) { toy.enableGyroMaxNotifyWithIsEnabled(true); }},
        listenerOnly<T>("gyroMaxNotify", 0x18, 16),
        {"configureCollisionDetection", 0x18, 17, any,
         [](T& toy) { toy.configureCollisionDetectionWithXThreshold(1, 2, 3, 4, 5); }},
        listenerOnly<T>("collisionDetectedNotify", 0x18, 18),
        {"resetLocatorXAndY", 0x18, 19, any, [](T& toy) { toy.resetLocatorXAndY(); }},
        {"setLocatorFlags", 0x18, 23, any, [](T& toy) { toy.setLocatorFlagsWithFlags(1); }},
        {"setAccelerometerActivityThreshold", 0x18, 24, any,
         [](T& toy) { toy.setAccelerometerActivityThresholdWithThreshold(0.5F); }},
        {"enableAccelerometerActivityNotify", 0x18, 25, any,
         [](T& toy) { toy.enableAccelerometerActivityNotifyWithIsEnabled(true); }},
        listenerOnly<T>("accelerometerActivityNotify", 0x18, 26),
        {"setGyroActivityThreshold", 0x18, 27, any, [](T& toy) { toy.setGyroActivityThresholdWithThreshold(2.0F); }},
        {"enableGyroActivityNotify", 0x18, 28, any, [](T& toy) { toy.enableGyroActivityNotifyWithIsEnabled(true); }},
        listenerOnly<T>("gyroActivityNotify", 0x18, 29),
        {"setBluetoothName", 0x19, 3, any, [](T& toy) { toy.setBluetoothNameWithName("dome"); }},
        {"getBluetoothName", 0x19, 4, any, [](T& toy) { toy.getBluetoothName(); }},
        {"playAudioFile", 0x1A, 7, any, [](T& toy) { toy.playAudioFileWithStartingSector(12, 0); }},
        {"setAudioVolume", 0x1A, 8, any, [](T& toy) { toy.setAudioVolumeWithAudioVolume(200); }},
        {"getAudioVolume", 0x1A, 9, any, [](T& toy) { toy.getAudioVolume(); }},
        {"stopAllAudio", 0x1A, 10, any, [](T& toy) { toy.stopAllAudio(); }},
        {"setAllLedsWith16BitMask", 0x1A, 14, any,
         [](T& toy) { toy.setAllLedsWith16BitMaskWithLedGroup(0x7, std::vector<uint8_t>{1, 2, 3}); }},
        {"startIdleLedAnimation", 0x1A, 25, any, [](T& toy) { toy.startIdleLedAnimation(); }},
        {"getPendingUpdateFlags", 0x1D, 13, any, [](T& toy) { toy.getPendingUpdateFlags(); }},
        {"getFactoryModeChallenge", 0x1F, 19, any, [](T& toy) { toy.getFactoryModeChallenge(); }},
        {"enterFactoryMode", 0x1F, 20, any, [](T& toy) { toy.enterFactoryModeWithSecurityResponse(0x01020304); }},
        {"exitFactoryMode", 0x1F, 21, any, [](T& toy) { toy.exitFactoryMode(); }},
    };
}

// What the robot sends by itself has no operation on the classes, only the listener pair; and
// no operation takes the caller's target.
template <class T>
concept SendsConsoleStrings = requires(T& toy) { toy.sendStringToConsole(); };
// A call to a member that does not exist makes the concept false instead of breaking the build,
// which is what lets the assertions below state that an operation is absent.
template <class T>
concept SendsHeadResets = requires(T& toy) { toy.headResetToZeroNotify(); };
template <class T>
concept TakesATarget = requires(T& toy) { toy.getMainAppVersionWithTarget(uint8_t{0x11}); };
// Checked while compiling: adding one of these operations to either class stops the build here,
// before any test runs.
static_assert(!SendsConsoleStrings<KDRM4K4Toy> && !SendsConsoleStrings<KDRM4P7Toy>);
static_assert(!SendsHeadResets<KDRM4K4Toy> && !SendsHeadResets<KDRM4P7Toy>);
static_assert(!TakesATarget<KDRM4K4Toy> && !TakesATarget<KDRM4P7Toy>);

// Each test body is compiled once per model, with TypeParam as the class. The base class depends
// on that parameter, so tests have to write this->makeToy() for the name to be found.
template <class Model>
class KDRDomeHeadToysTest : public RecordingToyTest {
protected:
    std::shared_ptr<RecordingToy<Model>> makeToy()
    {
        return makeRecordingToy<Model>(DomeHead<Model>::name, DomeHead<Model>::type);
    }
};

using DomeHeadModels = ::testing::Types<KDRM4K4Toy, KDRM4P7Toy>;
// A model added to this list also needs its DomeHead specialization, and it joins the simulated
// tests further down as well, because they use the same list.
TYPED_TEST_SUITE(KDRDomeHeadToysTest, DomeHeadModels);

TYPED_TEST(KDRDomeHeadToysTest, OffersItsCommandsPlainAndSendsThemToTheDefaultTarget)
{
    const auto toy = this->makeToy();
    // This also protects the table check: expectCommandTable() expects exactly one sent command
    // per row, so anything left over from creation would be counted against the first row, ping.
    EXPECT_TRUE(toy->takeSent().empty()) << "creating the toy sends nothing";
    expectCommandTable(*toy, domeHeadRows<TypeParam>());
}

TYPED_TEST(KDRDomeHeadToysTest, MessagesReachListenersAddedThroughTheToy)
{
    // The same message is played twice, once while the listener is added and once after its
    // removal. A single recorded source therefore shows both that the message arrived and that the
    // removal took effect. The empty payload is a complete message here, so the listener must get
    // no error, and it must be told the source 0x11 that the message came with.
    const auto toy = this->makeToy();
    std::vector<uint8_t> sources;
    const auto listener = KDRAnimatronicHeadResetToZeroNotify::makeListener([&](const auto& error, uint8_t source) {
        EXPECT_FALSE(error);
        sources.push_back(source);
    });
    toy->addHeadResetToZeroNotifyAsyncListener(listener);
    toy->respond(0x17, 58, {}, 0x11);
    toy->removeHeadResetToZeroNotifyAsyncListener(listener);
    toy->respond(0x17, 58, {}, 0x11);
    EXPECT_EQ(sources, std::vector<uint8_t>{0x11});
}

TYPED_TEST(KDRDomeHeadToysTest, ControlsReachTheRobotThroughItsCommands)
{
    const auto toy = this->makeToy();
    // Both getters must lead to the one control that ledControl() holds. The casts bring their
    // results to its concrete class, so the comparison is about the object and not about which
    // interface it was reached through.
    EXPECT_EQ(dynamic_cast<KDRLedControlV2*>(toy->getLedControl().get()), toy->ledControl().get());
    EXPECT_EQ(dynamic_cast<KDRLedControlV2*>(toy->getMultiLedControl().get()), toy->ledControl().get());
    // The table offers playAnimation and stopAnimation as plain commands, yet the toys do not
    // present themselves as having an animation control. The template keyword is needed because
    // the type of toy depends on TypeParam.
    EXPECT_EQ(toy->template as<KDRToyHasAnimationControlProtocol>(), nullptr);

    // LEDs 0 and 2 set bits 0 and 2 of a 16-bit mask, giving 0x0005, and their brightnesses 255
    // and 9 follow in index order with nothing for LED 1. The heading 370 wraps to 10, sent high
    // byte first as 0x00, 0x0A after the speed 100. The final zero is the flags byte.
    toy->getMultiLedControl()->setLeds({{0, 255}, {2, 9}});
    toy->getDriveControl()->rollStartWithHeading(370, 100);
    // The dome-head robots have no aiming light: aiming only ends with the heading reset.
    toy->getDriveControl()->aimStart();
    toy->getDriveControl()->aimStop();
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{
                                   {0x1A, 14, {0x00, 0x05, 255, 9}, 0xFF},
                                   {0x16, 7, {100, 0x00, 0x0A, 0}, 0xFF},
                                   {0x16, 6, {}, 0xFF},
                               }));
}

TYPED_TEST(KDRDomeHeadToysTest, SensorGroupsSetTheirBitsInTheirMaskWord)
{
    struct Case {
        std::vector<std::string> groups;
        MaskWords words;
    };
    // The words are given as standard, then extended. A group takes one bit for each value it
    // streams: gyroscope has three (0x3800000), m4HeadAngle one (0x4000000), and together they
    // make 0x7800000. Quaternion's four bits, 0x3C00000, overlap gyroscope's numerically but
    // belong to the standard word, so the fourth case would fail if the two words were mixed up.
    const std::vector<Case> cases{
        {{"m4HeadAngle"}, {0, 0x4000000}},
        {{"gyroscope"}, {0, 0x3800000}},
        {{"quaternion"}, {0x3C00000, 0}},
        {{"quaternion", "gyroscope", "m4HeadAngle"}, {0x3C00000, 0x7800000}},
        {{"attitude", "accelerometer", "accelOne"}, {0x7E200, 0}},
        {{"locator", "velocity", "speed", "coreTime"}, {0x7E, 0}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(::testing::PrintToString(one.groups));
        // A new toy for each case, so that groups enabled for one cannot add bits to the words of
        // the next.
        const auto toy = this->makeToy();
        // When the toy does not send exactly three commands, the helper returns two zero words,
        // which match none of the cases.
        EXPECT_EQ(maskWordsEnabling(*toy, one.groups), one.words);
    }
}

TYPED_TEST(KDRDomeHeadToysTest, StreamedValuesArriveScaledByGroup)
{
    const auto toy = this->makeToy();
    const auto heard = std::make_shared<ReadingsHeard>();
    toy->getSensorControl()->addSensorDataListener(heard);
    ASSERT_TRUE(toy->getSensorControl()->enableSensors(
        {"gyroscope", "m4HeadAngle", "coreTime", "velocity", "locator", "attitude"}, nullptr));
    // The robot's answers to the standard and the extended mask commands, played in the order in
    // which enabling sends them and ahead of any data.
    toy->respond(0x18, 0, {});
    toy->respond(0x18, 12, {});
    // Table order, whatever the order of enabling: attitude, locator, velocity, coreTime, then the
    // extended word's head angle and gyroscope.
    toy->respond(0x18, 2,
                 streamedFloats({10.0F, 20.0F, 30.0F, 1.25F, 2.0F, 3.0F, -0.5F, 99.0F, 45.0F, 4.0F, 5.0F, 6.0F}));

    const auto packets = heard->take();
    ASSERT_EQ(packets.size(), 1u);
    const auto attitude = readingOf<KDRSensorDataAttitude>(packets[0], "attitude");
    const auto locator = readingOf<KDRSensorDataLocator>(packets[0], "locator");
    const auto velocity = readingOf<KDRSensorDataVelocity>(packets[0], "velocity");
    const auto head = readingOf<KDRSensorDataAngle>(packets[0], "m4HeadAngle");
    const auto gyroscope = readingOf<KDRSensorDataGyroscope>(packets[0], "gyroscope");
    ASSERT_TRUE(attitude && locator && velocity && head && gyroscope);
    EXPECT_DOUBLE_EQ(attitude->yaw, 30.0);
    // Locator and velocity arrive multiplied by 100: 1.25 becomes 125 and -0.5 becomes -50.
    // Attitude, head angle and gyroscope keep their streamed values.
    EXPECT_DOUBLE_EQ(locator->x, 125.0);
    EXPECT_DOUBLE_EQ(locator->y, 200.0);
    EXPECT_DOUBLE_EQ(velocity->x, 300.0);
    EXPECT_DOUBLE_EQ(velocity->y, -50.0);
    EXPECT_DOUBLE_EQ(head->angle, 45.0);
    EXPECT_DOUBLE_EQ(gyroscope->x, 4.0);
    // The 99.0F for coreTime still takes up the eighth place in the packet, which is why the head
    // angle is read from the ninth. Only the reading is left out: no entry appears under that
    // name.
    EXPECT_EQ(packets[0].count("coreTime"), 0u);
}

TYPED_TEST(KDRDomeHeadToysTest, AmbientLightIsNoGroupOfTheRobots)
{
    // An unknown group is refused with code 2 before anything goes out, so not even the command
    // that stops streaming reaches the robot.
    const auto toy = this->makeToy();
    KDRError error;
    EXPECT_FALSE(toy->getSensorControl()->enableSensors({"ambientLight"}, &error));
    EXPECT_EQ(error.code, 2);
    EXPECT_TRUE(toy->takeSent().empty());
}

TEST(KDRDomeHeadToysModelTest, EachRobotIsItsOwnModel)
{
    // This test has no fixture, so it brings its own core. Declared ahead of the toys, the core is
    // destroyed after them.
    SdkCoreRig core;
    const auto k4 = makeRecordingToy<KDRM4K4Toy>("K4-0001", KDRToyTypeM4K4);
    const auto p7 = makeRecordingToy<KDRM4P7Toy>("P7-0001", KDRToyTypeM4P7);
    // Equal command tables do not make the classes interchangeable: as() has to give null for the
    // other model, in both directions.
    EXPECT_NE(k4->as<KDRM4K4Toy>(), nullptr);
    EXPECT_EQ(k4->as<KDRM4P7Toy>(), nullptr);
    EXPECT_NE(p7->as<KDRM4P7Toy>(), nullptr);
    EXPECT_EQ(p7->as<KDRM4K4Toy>(), nullptr);
}

// Empty because the rig is built inside the test; the template is here only to carry the model
// type.
template <class Model>
class KDRDomeHeadToysSimulatedTest : public ::testing::Test {};
TYPED_TEST_SUITE(KDRDomeHeadToysSimulatedTest, DomeHeadModels);

TYPED_TEST(KDRDomeHeadToysSimulatedTest, DrivesLightsAndStreamsThroughItsControls)
{
    SimulatedToyRig<TypeParam> rig(DomeHead<TypeParam>::type);
    const auto heard = std::make_shared<ReadingsHeard>();
    rig.toy->getSensorControl()->addSensorDataListener(heard);
    ASSERT_TRUE(rig.toy->getSensorControl()->enableSensors({"locator", "m4HeadAngle"}, nullptr));
    rig.toy->getDriveControl()->rollStartWithHeading(90, 128);
    rig.toy->getMultiLedControl()->setLeds({{1, 20}});
    // Nothing is checked until this has run, as the commands need time to reach the robot and the
    // robot needs time to gain distance and stream packets.
    rig.run(std::chrono::seconds(2));

    EXPECT_GT(rig.robot->motion().pose().speed, 0);
    EXPECT_EQ(rig.robot->io().ledBrightness(1), 20);
    const auto packets = heard->take();
    // Asserted because back() on an empty vector is undefined. The last packet is used since the
    // robot has travelled furthest by then.
    ASSERT_FALSE(packets.empty());
    const auto locator = readingOf<KDRSensorDataLocator>(packets.back(), "locator");
    ASSERT_NE(locator, nullptr);
    // Heading 90 points along positive x. With the scaling by 100, the limit of 10.0 corresponds
    // to a streamed value of 0.1.
    EXPECT_GT(locator->x, 10.0) << "a robot driving to the right for a while is centimetres along";
    EXPECT_NE(readingOf<KDRSensorDataAngle>(packets.back(), "m4HeadAngle"), nullptr);
}

}  // namespace
}  // namespace kdr::test
