/*
 * Checks KDRTX5DToy at two levels. Most tests use a recording toy, which logs outgoing commands as
 * bytes and takes hand-made answers, so they can pin device, command, payload and target exactly;
 * a table with one row for each command feeds the check of the whole command set. Others pin what
 * the class leaves out, partly at compile time, and how the drive, LED and sensor controls turn
 * calls into commands. The last test runs the same controls against a simulated robot and looks at
 * its motion, lights and streamed readings instead of bytes.
 */
#include "sdk/toys/KDRTX5DToy.h"

#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"
#include "sdk/toys/KDRVersion2SensorTable.h"
#include "tests/sdk/support/RecordingToy.h"
#include "tests/sdk/support/SimulatedToyRig.h"
#include "tests/sdk/toys/ToyCommandRow.h"
#include "tests/sdk/toys/ToySensorReadings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using namespace toys;

using Rows = std::vector<ToyCommandRow<KDRTX5DToy>>;

// Every command of the model: 49 operations, all to 255, and 13 messages.
const Rows& tx5dRows()
{
    // Built on the first call and then shared, so the returned reference stays valid for the rest
    // of the tests. Each row gives the command class, its Response or Async name, the device and
    // command numbers and, for TO_ANY, a sample call. The numbers are written out here rather than
    // read from the command classes, so the table is an independent statement of them.
    static const Rows rows{
        TO_ANY(KDRApiAndShellPing, PingResponse, 0x10, 0, pingWithData(bytes{1, 2})),
        TO_ANY(KDRApiAndShellGetApiProtocolVersion, GetApiProtocolVersionResponse, 0x10, 1, getApiProtocolVersion()),
        TO_ANY(KDRApiAndShellSendCommandToShell, SendCommandToShellResponse, 0x10, 2,
              sendCommandToShellWithShellCommandString(std::string("hi"))),
        MESSAGE(KDRApiAndShellSendStringToConsole, SendStringToConsoleAsync, 0x10, 3),
        TO_ANY(KDRSystemInfoGetMainAppVersion, GetMainAppVersionResponse, 0x11, 0, getMainAppVersion()),
        TO_ANY(KDRSystemInfoGetBootloaderVersion, GetBootloaderVersionResponse, 0x11, 1, getBootloaderVersion()),
        TO_ANY(KDRSystemInfoGetBoardRevision, GetBoardRevisionResponse, 0x11, 3, getBoardRevision()),
        TO_ANY(KDRSystemInfoGetMacAddress, GetMacAddressResponse, 0x11, 6, getMacAddress()),
        TO_ANY(KDRSystemInfoGetStatsId, GetStatsIdResponse, 0x11, 19, getStatsId()),
        TO_ANY(KDRSystemInfoGetSecondaryMainAppVersion, GetSecondaryMainAppVersionResponse, 0x11, 23,
              getSecondaryMainAppVersion()),
        MESSAGE(KDRSystemInfoGetSecondaryMainAppVersionNotify, GetSecondaryMainAppVersionNotifyAsync, 0x11, 24),
        TO_ANY(KDRSystemInfoGetProcessorName, GetProcessorNameResponse, 0x11, 31, getProcessorName()),
        TO_ANY(KDRSystemInfoGetSecondaryMcuBootloaderVersion, GetSecondaryMcuBootloaderVersionResponse, 0x11, 36,
              getSecondaryMcuBootloaderVersion()),
        MESSAGE(KDRSystemInfoGetSecondaryMcuBootloaderVersionNotify, GetSecondaryMcuBootloaderVersionNotifyAsync,
              0x11, 37),
        TO_ANY(KDRSystemInfoGetThreeCharacterSku, GetThreeCharacterSkuResponse, 0x11, 40, getThreeCharacterSku()),
        TO_ANY(KDRPowerEnterDeepSleep, EnterDeepSleepResponse, 0x13, 0, enterDeepSleepWithSecondsUntilDeepSleep(1)),
        TO_ANY(KDRPowerSleep, SleepResponse, 0x13, 1, sleep()),
        TO_ANY(KDRPowerGetBatteryVoltage, GetBatteryVoltageResponse, 0x13, 3, getBatteryVoltage()),
        TO_ANY(KDRPowerGetBatteryState, GetBatteryStateResponse, 0x13, 4, getBatteryState()),
        TO_ANY(KDRPowerEnableBatteryStateChangedNotify, EnableBatteryStateChangedNotifyResponse, 0x13, 5,
              enableBatteryStateChangedNotifyWithIsEnabled(true)),
        MESSAGE(KDRPowerBatteryStateChangedNotify, BatteryStateChangedNotifyAsync, 0x13, 6),
        TO_ANY(KDRPowerWake, WakeResponse, 0x13, 13, wake()),
        MESSAGE(KDRPowerWillSleepNotify, WillSleepNotifyAsync, 0x13, 25),
        MESSAGE(KDRPowerDidSleepNotify, DidSleepNotifyAsync, 0x13, 26),
        TO_ANY(KDRPowerEnableBatteryVoltageStateChangeNotify, EnableBatteryVoltageStateChangeNotifyResponse, 0x13, 27,
              enableBatteryVoltageStateChangeNotifyWithIsEnabled(true)),
        MESSAGE(KDRPowerBatteryVoltageStateChangeNotify, BatteryVoltageStateChangeNotifyAsync, 0x13, 28),
        TO_ANY(KDRDriveSetRawMotors, SetRawMotorsResponse, 0x16, 1, setRawMotorsWithLeftMode(1, 2, 3, 4)),
        TO_ANY(KDRDriveResetYaw, ResetYawResponse, 0x16, 6, resetYaw()),
        TO_ANY(KDRDriveDriveWithHeading, DriveWithHeadingResponse, 0x16, 7, driveWithHeadingWithSpeed(1, 2, 3)),
        TO_ANY(KDRDriveSetStabilization, SetStabilizationResponse, 0x16, 12, setStabilizationWithIndex(1)),
        TO_ANY(KDRAnimatronicPlayAnimation, PlayAnimationResponse, 0x17, 5, playAnimationWithAnimationIndex(1)),
        MESSAGE(KDRAnimatronicPlayAnimationCompleteNotify, PlayAnimationCompleteNotifyAsync, 0x17, 17),
        TO_ANY(KDRAnimatronicStopAnimation, StopAnimationResponse, 0x17, 43, stopAnimation()),
        TO_ANY(KDRAnimatronicEnableIdleAnimations, EnableIdleAnimationsResponse, 0x17, 44,
              enableIdleAnimationsWithIsEnabled(true)),
        TO_ANY(KDRAnimatronicEnableTrophyMode, EnableTrophyModeResponse, 0x17, 45,
              enableTrophyModeWithIsEnabled(true)),
        TO_ANY(KDRAnimatronicGetTrophyModeEnabled, GetTrophyModeEnabledResponse, 0x17, 46, getTrophyModeEnabled()),
        TO_ANY(KDRSensorSetSensorStreamingMask, SetSensorStreamingMaskResponse, 0x18, 0,
              setSensorStreamingMaskWithInterval(1, 2, 3)),
        TO_ANY(KDRSensorGetSensorStreamingMask, GetSensorStreamingMaskResponse, 0x18, 1, getSensorStreamingMask()),
        MESSAGE(KDRSensorSensorStreamingDataNotify, SensorStreamingDataNotifyAsync, 0x18, 2),
        TO_ANY(KDRSensorSetExtendedSensorStreamingMask, SetExtendedSensorStreamingMaskResponse, 0x18, 12,
              setExtendedSensorStreamingMaskWithDataMask(1)),
        TO_ANY(KDRSensorGetExtendedSensorStreamingMask, GetExtendedSensorStreamingMaskResponse, 0x18, 13,
              getExtendedSensorStreamingMask()),
        TO_ANY(KDRSensorEnableGyroMaxNotify, EnableGyroMaxNotifyResponse, 0x18, 15,
              enableGyroMaxNotifyWithIsEnabled(true)),
        MESSAGE(KDRSensorGyroMaxNotify, GyroMaxNotifyAsync, 0x18, 16),
        TO_ANY(KDRSensorConfigureCollisionDetection, ConfigureCollisionDetectionResponse, 0x18, 17,
              configureCollisionDetectionWithXThreshold(1, 2, 3, 4, 5)),
        MESSAGE(KDRSensorCollisionDetectedNotify, CollisionDetectedNotifyAsync, 0x18, 18),
        TO_ANY(KDRSensorResetLocatorXAndY, ResetLocatorXAndYResponse, 0x18, 19, resetLocatorXAndY()),
        TO_ANY(KDRSensorSetLocatorFlags, SetLocatorFlagsResponse, 0x18, 23, setLocatorFlagsWithFlags(1)),
        TO_ANY(KDRSensorSetAccelerometerActivityThreshold, SetAccelerometerActivityThresholdResponse, 0x18, 24,
              setAccelerometerActivityThresholdWithThreshold(0.5f)),
        TO_ANY(KDRSensorEnableAccelerometerActivityNotify, EnableAccelerometerActivityNotifyResponse, 0x18, 25,
              enableAccelerometerActivityNotifyWithIsEnabled(true)),
        MESSAGE(KDRSensorAccelerometerActivityNotify, AccelerometerActivityNotifyAsync, 0x18, 26),
        TO_ANY(KDRSensorSetGyroActivityThreshold, SetGyroActivityThresholdResponse, 0x18, 27,
              setGyroActivityThresholdWithThreshold(0.5f)),
        TO_ANY(KDRSensorEnableGyroActivityNotify, EnableGyroActivityNotifyResponse, 0x18, 28,
              enableGyroActivityNotifyWithIsEnabled(true)),
        MESSAGE(KDRSensorGyroActivityNotify, GyroActivityNotifyAsync, 0x18, 29),
        TO_ANY(KDRConnectionSetBluetoothName, SetBluetoothNameResponse, 0x19, 3,
              setBluetoothNameWithName(std::string("hi"))),
        TO_ANY(KDRConnectionGetBluetoothName, GetBluetoothNameResponse, 0x19, 4, getBluetoothName()),
        TO_ANY(KDRIoPlayAudioFile, PlayAudioFileAsync, 0x1A, 7, playAudioFileWithStartingSector(1, 2)),
        TO_ANY(KDRIoSetAllLedsWith16BitMask, SetAllLedsWith16BitMaskResponse, 0x1A, 14,
              setAllLedsWith16BitMaskWithLedGroup(1, bytes{1, 2})),
        TO_ANY(KDRIoStartIdleLedAnimation, StartIdleLedAnimationResponse, 0x1A, 25, startIdleLedAnimation()),
        TO_ANY(KDRFirmwareGetPendingUpdateFlags, GetPendingUpdateFlagsResponse, 0x1D, 13, getPendingUpdateFlags()),
        TO_ANY(KDRFactoryTestGetFactoryModeChallenge, GetFactoryModeChallengeResponse, 0x1F, 19,
              getFactoryModeChallenge()),
        TO_ANY(KDRFactoryTestEnterFactoryMode, EnterFactoryModeResponse, 0x1F, 20,
              enterFactoryModeWithSecurityResponse(1)),
        TO_ANY(KDRFactoryTestGetChassisId, GetChassisIdResponse, 0x1F, 39, getChassisId()),
    };
    return rows;
}

// Adds nothing to RecordingToyTest; a type of its own gives these tests their suite name.
class KDRTX5DToyTest : public RecordingToyTest {};

TEST_F(KDRTX5DToyTest, EveryCommandGoesToTheWholeRobotAndReachesItsListeners)
{
    const auto toy = makeRecordingToy<KDRTX5DToy>("JW-0001", KDRToyTypeTX5D);
    // 49 operations and 13 messages make 62. The count is asserted before the rows are used, so a
    // row dropped by accident stops the test instead of quietly narrowing what it covers. A
    // command added to the table needs a new total here.
    ASSERT_EQ(tx5dRows().size(), 62u);
    expectRowsOf(*toy, tx5dRows());
}

// What the droid lacks, the class does not offer: no animation control, no LED mask but the
// 16-bit one, and no response pair for the audio command, whose answer comes as a message.
template <class Toy>
concept HasAnimationControlGetter = requires(Toy& toy) { toy.getAnimationControl(); };
// A call to a member the class lacks makes a requires-expression false only because Toy is a
// template parameter. Written directly with KDRTX5DToy, outside a template, the same expression
// would be a compile error.
template <class Toy>
concept HasAudioResponsePair = requires(Toy& toy) { toy.addPlayAudioFileResponseListener(nullptr); };
// Decided at compile time: if the class gains either member, this file stops building, before any
// test can run.
static_assert(!HasAnimationControlGetter<KDRTX5DToy>);
static_assert(!HasAudioResponsePair<KDRTX5DToy>);

TEST_F(KDRTX5DToyTest, OffersOnlyWhatTheDroidHas)
{
    const auto toy = makeRecordingToy<KDRTX5DToy>("JW-0001", KDRToyTypeTX5D);
    // The run-time side of the first static_assert: the protocol must also be absent when it is
    // looked up through as.
    EXPECT_EQ(toy->as<KDRToyHasAnimationControlProtocol>(), nullptr);
    EXPECT_TRUE(KDRToyConformsTo<KDRIoSetAllLedsWith16BitMask>(*toy));
    EXPECT_FALSE(KDRToyConformsTo<KDRIoSetAllLedsWith8BitMask>(*toy));
    EXPECT_FALSE(KDRToyConformsTo<KDRIoSetAllLedsWith32BitMask>(*toy));
    // Equal sizes alone would let a table with other sensors pass, so the next check compares the
    // bits as well.
    EXPECT_EQ(KDRTX5DToy::sensorTable().size(), KDRVersion2SensorTable().size());
    // The standard word comes first, the extended word second. 0x03800000 has three bits set, the
    // same three that SensorControlKnowsTheDroidsGroupsOnly sees sent for its groups, so no
    // further group adds to the extended word.
    EXPECT_EQ(allGroupsMasks(KDRTX5DToy::sensorTable()), (std::pair<uint32_t, uint32_t>{0x03C7E27E, 0x03800000}));
}

TEST_F(KDRTX5DToyTest, ControlsSendToTheWholeRobot)
{
    const auto toy = makeRecordingToy<KDRTX5DToy>("JW-0001", KDRToyTypeTX5D);
    // Both LED getters must hand out the one object that ledControl() returns, not two controls
    // driving the same lights separately.
    EXPECT_EQ(toy->getMultiLedControl(), toy->ledControl());
    EXPECT_EQ(toy->getLedControl(), toy->ledControl());

    // Sent as {100, 0, 90, 0}: the speed first, although it is the second argument, then heading
    // 90 as two big-endian bytes, then a zero byte.
    toy->getDriveControl()->rollStartWithHeading(90, 100);
    // Aiming lights one LED at full brightness: mask 0x0008 is bit 3, followed by the single value
    // 255.
    toy->getDriveControl()->aimStart();
    // LED index 0 becomes bit 0, so the mask is 0x0001 and the payload ends with its brightness,
    // 10.
    toy->getMultiLedControl()->setLeds({{0, 10}});
    // The whole log is compared, so the order of the three commands counts and an extra one would
    // fail the test.
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{
                                   {0x16, 7, {100, 0, 90, 0}, 0xFF},
                                   {0x1A, 14, {0x00, 0x08, 255}, 0xFF},
                                   {0x1A, 14, {0x00, 0x01, 10}, 0xFF},
                               }));
}

TEST_F(KDRTX5DToyTest, SensorControlKnowsTheDroidsGroupsOnly)
{
    const auto toy = makeRecordingToy<KDRTX5DToy>("JW-0001", KDRToyTypeTX5D);
    const auto control = toy->getSensorControl();
    KDRError error;
    // A group name the table does not have is refused with error code 2, and the empty log below
    // shows that nothing was sent for it.
    EXPECT_FALSE(control->enableSensors({"ambientLight"}, &error));
    EXPECT_EQ(error.code, 2);
    EXPECT_TRUE(toy->takeSent().empty());

    const auto heard = std::make_shared<ReadingsHeard>();
    // Registered before the stream is turned on, so no packet can arrive unheard.
    control->addSensorDataListener(heard);
    ASSERT_TRUE(control->enableSensors({"accelerometer", "velocity", "gyroscope"}, nullptr));
    const auto sent = toy->takeSent();
    // The next lines index sent[1] and sent[2], so a wrong size has to end the test here.
    ASSERT_EQ(sent.size(), 3u);
    // The extended mask, 0x03800000 in big-endian bytes, holds the three gyroscope bits. It goes
    // out before the standard mask.
    EXPECT_EQ(sent[1], (SentCommand{0x18, 12, {0x03, 0x80, 0x00, 0x00}, 0xFF}));
    // 0x00FA is the interval, 250. After a zero byte comes the standard mask 0x0000E018: three
    // bits, 0xE000, for the accelerometer and two, 0x0018, for velocity.
    EXPECT_EQ(sent[2], (SentCommand{0x18, 0, {0x00, 0xFA, 0x00, 0x00, 0x00, 0xE0, 0x18}, 0xFF}));

    // Every command gets an empty answer before data is fed in, including the first, whose content
    // is not checked.
    for (const auto& command : sent) {
        toy->respond(command.device, command.command, {});
    }
    // Eight floats for the eight bits asked for, standard word first and each word from its
    // highest bit down: accelerometer x, y, z, then velocity x, y, then gyroscope x, y, z.
    toy->respond(0x18, 2, floats({0.5F, 1.0F, -1.5F, 0.25F, -0.5F, 10.0F, 20.0F, 30.0F}));
    const auto packets = heard->take();
    ASSERT_EQ(packets.size(), 1u);
    const auto accelerometer = readingOf<KDRSensorDataAccelerometer>(packets[0], "accelerometer");
    const auto velocity = readingOf<KDRSensorDataVelocity>(packets[0], "velocity");
    const auto gyroscope = readingOf<KDRSensorDataGyroscope>(packets[0], "gyroscope");
    // The pointers are dereferenced below, so a null one has to end the test here.
    ASSERT_TRUE(accelerometer && velocity && gyroscope);
    EXPECT_EQ(accelerometer->z, -1.5);
    // Velocity is delivered a hundred times the streamed value: 0.25 becomes 25 and -0.5 becomes
    // -50. The accelerometer and gyroscope values checked here arrive as sent.
    EXPECT_EQ(velocity->x, 25.0);
    EXPECT_EQ(velocity->y, -50.0);
    EXPECT_EQ(gyroscope->z, 30.0);
}

TEST(KDRTX5DToySimulatedTest, DrivesLightsAndStreamsThroughTheToyLayer)
{
    using namespace std::chrono_literals;
    SimulatedToyRig<KDRTX5DToy> rig(KDRToyTypeTX5D);
    const auto heard = std::make_shared<ReadingsHeard>();
    rig.toy->getSensorControl()->addSensorDataListener(heard);

    // Heading 0 points along positive y, which is why the distance is later read from pose().y.
    // The robot is inspected only after run has given the commands time to take effect.
    rig.toy->getDriveControl()->rollStartWithHeading(0, 255);
    rig.toy->getMultiLedControl()->setLeds({{1, 30}});
    ASSERT_TRUE(rig.toy->getSensorControl()->enableSensors({"velocity"}, nullptr));
    rig.run(1s);
    // One second at 1 m/s gives about 1, so a limit of 0.5 proves the motion without depending on
    // how soon the robot reaches full speed.
    EXPECT_GT(rig.robot->motion().pose().y, 0.5);
    EXPECT_EQ(rig.robot->io().ledBrightness(1), 30);
    const auto packets = heard->take();
    ASSERT_FALSE(packets.empty());
    // The last packet is the one to check, because earlier ones may have been streamed before full
    // speed was reached.
    const auto velocity = readingOf<KDRSensorDataVelocity>(packets.back(), "velocity");
    ASSERT_NE(velocity, nullptr);
    EXPECT_NEAR(velocity->y, 100.0, 1e-3);  // full speed, 1 m/s, in hundredths
}

}  // namespace
}  // namespace kdr::test
