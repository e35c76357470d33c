/*
 * Checks the commands a toy sends and the answers it hears, first on a toy that records and then
 * on a simulated robot. On the recording toy a test calls an operation or a control, reads what
 * left with takeSent, and plays the robot's part itself through respond. On the simulated rig the
 * same controls are used, but run lets time pass and the robot's own motion, lights and stored
 * animations are compared with what was asked. Listeners are added before the answers they are to
 * hear. No toy or rig is shared between tests.
 */
#include "sdk/toys/KDRKuldarKestToy.h"

#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/sensors/KDRSensorDataAmbientLight.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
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

using Rows = std::vector<ToyCommandRow<KDRKuldarKestToy>>;

// Every command of the model: 22 operations to processor 17, 44 to processor 18, 17 with the
// caller's target (given 1, 2, 17, 18, 255 and 0x20 in turn) and 12 messages.
const Rows& kestRows()
{
    // Each row gives the command class, its answer or message type, the device, the command number
    // and, for CALLER, the target expected, followed by the call that must produce it. The CALLER
    // rows agree on one rule: the expected target is the argument with bit 0x10 set, so 1 gives
    // 0x11, 2 gives 0x12 and 32 gives 0x30, while 17, 18 and 255 have that bit already and stay as
    // they are. The table is static, so it is built on the first call and then reused.
    static const Rows rows{
        CALLER(KDRApiAndShellPing, PingResponse, 0x10, 0, 0x11, pingWithData(bytes{1, 2}, 1)),
        CALLER(KDRApiAndShellGetApiProtocolVersion, GetApiProtocolVersionResponse, 0x10, 1, 0x12,
              getApiProtocolVersionWithTarget(2)),
        CALLER(KDRApiAndShellSendCommandToShell, SendCommandToShellResponse, 0x10, 2, 0x11,
              sendCommandToShellWithShellCommandString(std::string("hi"), 17)),
        MESSAGE_TO_ANY(KDRApiAndShellSendStringToConsole, SendStringToConsoleAsync, 0x10, 3),
        CALLER(KDRApiAndShellGetSupportedDids, GetSupportedDidsResponse, 0x10, 5, 0x12,
              getSupportedDidsWithTarget(18)),
        CALLER(KDRApiAndShellGetSupportedCids, GetSupportedCidsResponse, 0x10, 6, 0xFF,
              getSupportedCidsWithDid(1, 255)),
        CALLER(KDRSystemInfoGetMainAppVersion, GetMainAppVersionResponse, 0x11, 0, 0x30,
              getMainAppVersionWithTarget(32)),
        CALLER(KDRSystemInfoGetBootloaderVersion, GetBootloaderVersionResponse, 0x11, 1, 0x11,
              getBootloaderVersionWithTarget(1)),
        TO_17(KDRSystemInfoGetBoardRevision, GetBoardRevisionResponse, 0x11, 3, getBoardRevision()),
        TO_17(KDRSystemInfoGetMacAddress, GetMacAddressResponse, 0x11, 6, getMacAddress()),
        TO_17(KDRSystemInfoGetStatsId, GetStatsIdResponse, 0x11, 19, getStatsId()),
        CALLER(KDRSystemInfoGetProcessorName, GetProcessorNameResponse, 0x11, 31, 0x12,
              getProcessorNameWithTarget(2)),
        TO_17(KDRSystemInfoGetBootReason, GetBootReasonResponse, 0x11, 32, getBootReason()),
        TO_17(KDRSystemInfoGetLastErrorInfo, GetLastErrorInfoResponse, 0x11, 33, getLastErrorInfo()),
        CALLER(KDRSystemInfoWriteConfigBlock, WriteConfigBlockResponse, 0x11, 43, 0x11,
              writeConfigBlockWithTarget(17)),
        CALLER(KDRSystemInfoGetConfigBlock, GetConfigBlockResponse, 0x11, 44, 0x12, getConfigBlockWithTarget(18)),
        CALLER(KDRSystemInfoSetConfigBlock, SetConfigBlockResponse, 0x11, 45, 0xFF,
              setConfigBlockWithMetaDataVersion(1, 2, bytes{1, 2}, 255)),
        CALLER(KDRSystemInfoEraseConfigBlock, EraseConfigBlockResponse, 0x11, 46, 0x30,
              eraseConfigBlockWithMagicSafetyNumber(1, 32)),
        CALLER(KDRSystemInfoGetSwdLockingStatus, GetSwdLockingStatusResponse, 0x11, 48, 0x11,
              getSwdLockingStatusWithTarget(1)),
        TO_17(KDRSystemInfoGetManufacturingDate, GetManufacturingDateResponse, 0x11, 51, getManufacturingDate()),
        TO_17(KDRSystemInfoGetSku, GetSkuResponse, 0x11, 56, getSku()),
        TO_17(KDRPowerEnterDeepSleep, EnterDeepSleepResponse, 0x13, 0, enterDeepSleepWithSecondsUntilDeepSleep(1)),
        TO_17(KDRPowerSleep, SleepResponse, 0x13, 1, sleep()),
        TO_17(KDRPowerGetBatteryVoltage, GetBatteryVoltageResponse, 0x13, 3, getBatteryVoltage()),
        TO_17(KDRPowerWake, WakeResponse, 0x13, 13, wake()),
        TO_17(KDRPowerGetBatteryVoltageState, GetBatteryVoltageStateResponse, 0x13, 23, getBatteryVoltageState()),
        MESSAGE(KDRPowerWillSleepNotify, WillSleepNotifyAsync, 0x13, 25),
        MESSAGE(KDRPowerDidSleepNotify, DidSleepNotifyAsync, 0x13, 26),
        TO_17(KDRPowerEnableBatteryVoltageStateChangeNotify, EnableBatteryVoltageStateChangeNotifyResponse, 0x13, 27,
              enableBatteryVoltageStateChangeNotifyWithIsEnabled(true)),
        MESSAGE(KDRPowerBatteryVoltageStateChangeNotify, BatteryVoltageStateChangeNotifyAsync, 0x13, 28),
        TO_17(KDRPowerGetChargerState, GetChargerStateResponse, 0x13, 31, getChargerState()),
        TO_17(KDRPowerEnableChargerStateChangedNotify, EnableChargerStateChangedNotifyResponse, 0x13, 32,
              enableChargerStateChangedNotifyWithIsEnabled(true)),
        MESSAGE(KDRPowerChargerStateChangedNotify, ChargerStateChangedNotifyAsync, 0x13, 33),
        TO_18(KDRDriveSetRawMotors, SetRawMotorsResponse, 0x16, 1, setRawMotorsWithLeftMode(1, 2, 3, 4)),
        TO_18(KDRDriveResetYaw, ResetYawResponse, 0x16, 6, resetYaw()),
        TO_18(KDRDriveDriveWithHeading, DriveWithHeadingResponse, 0x16, 7, driveWithHeadingWithSpeed(1, 2, 3)),
        TO_18(KDRDriveSetStabilization, SetStabilizationResponse, 0x16, 12, setStabilizationWithIndex(1)),
        TO_18(KDRSensorSetSensorStreamingMask, SetSensorStreamingMaskResponse, 0x18, 0,
              setSensorStreamingMaskWithInterval(1, 2, 3)),
        TO_18(KDRSensorGetSensorStreamingMask, GetSensorStreamingMaskResponse, 0x18, 1, getSensorStreamingMask()),
        MESSAGE(KDRSensorSensorStreamingDataNotify, SensorStreamingDataNotifyAsync, 0x18, 2),
        TO_18(KDRSensorSetExtendedSensorStreamingMask, SetExtendedSensorStreamingMaskResponse, 0x18, 12,
              setExtendedSensorStreamingMaskWithDataMask(1)),
        TO_18(KDRSensorGetExtendedSensorStreamingMask, GetExtendedSensorStreamingMaskResponse, 0x18, 13,
              getExtendedSensorStreamingMask()),
        TO_18(KDRSensorEnableGyroMaxNotify, EnableGyroMaxNotifyResponse, 0x18, 15,
              enableGyroMaxNotifyWithIsEnabled(true)),
        MESSAGE(KDRSensorGyroMaxNotify, GyroMaxNotifyAsync, 0x18, 16),
        TO_18(KDRSensorConfigureCollisionDetection, ConfigureCollisionDetectionResponse, 0x18, 17,
              configureCollisionDetectionWithXThreshold(1, 2, 3, 4, 5)),
        MESSAGE(KDRSensorCollisionDetectedNotify, CollisionDetectedNotifyAsync, 0x18, 18),
        TO_18(KDRSensorResetLocatorXAndY, ResetLocatorXAndYResponse, 0x18, 19, resetLocatorXAndY()),
        TO_18(KDRSensorSetLocatorFlags, SetLocatorFlagsResponse, 0x18, 23, setLocatorFlagsWithFlags(1)),
        TO_18(KDRSensorGetBotToBotInfraredReadings, GetBotToBotInfraredReadingsResponse, 0x18, 34,
              getBotToBotInfraredReadings()),
        TO_18(KDRSensorMagnetometerCalibrateToNorth, MagnetometerCalibrateToNorthResponse, 0x18, 37,
              magnetometerCalibrateToNorth()),
        MESSAGE(KDRSensorMagnetometerNorthYawNotify, MagnetometerNorthYawNotifyAsync, 0x18, 38),
        TO_18(KDRSensorStartRobotToRobotInfraredBroadcasting, StartRobotToRobotInfraredBroadcastingResponse, 0x18, 39,
              startRobotToRobotInfraredBroadcastingWithFarCode(1, 2)),
        TO_18(KDRSensorStartRobotToRobotInfraredFollowing, StartRobotToRobotInfraredFollowingResponse, 0x18, 40,
              startRobotToRobotInfraredFollowingWithFarCode(1, 2)),
        TO_18(KDRSensorStopRobotToRobotInfraredBroadcasting, StopRobotToRobotInfraredBroadcastingResponse, 0x18, 41,
              stopRobotToRobotInfraredBroadcasting()),
        TO_18(KDRSensorSendRobotToRobotInfraredMessage, SendRobotToRobotInfraredMessageResponse, 0x18, 42,
              sendRobotToRobotInfraredMessageWithInfraredCode(1, 2, 3, 4, 5)),
        TO_18(KDRSensorListenForRobotToRobotInfraredMessage, ListenForRobotToRobotInfraredMessageResponse, 0x18, 43,
              listenForRobotToRobotInfraredMessageWithInfraredCode(1, 2)),
        MESSAGE(KDRSensorRobotToRobotInfraredMessageReceivedNotify, RobotToRobotInfraredMessageReceivedNotifyAsync,
              0x18, 44),
        TO_18(KDRSensorGetAmbientLightSensorValue, GetAmbientLightSensorValueResponse, 0x18, 48,
              getAmbientLightSensorValue()),
        TO_18(KDRSensorStopRobotToRobotInfraredFollowing, StopRobotToRobotInfraredFollowingResponse, 0x18, 50,
              stopRobotToRobotInfraredFollowing()),
        TO_18(KDRSensorStartRobotToRobotInfraredEvading, StartRobotToRobotInfraredEvadingResponse, 0x18, 51,
              startRobotToRobotInfraredEvadingWithFarCode(1, 2)),
        TO_18(KDRSensorStopRobotToRobotInfraredEvading, StopRobotToRobotInfraredEvadingResponse, 0x18, 52,
              stopRobotToRobotInfraredEvading()),
        TO_17(KDRConnectionSetBluetoothName, SetBluetoothNameResponse, 0x19, 3,
              setBluetoothNameWithName(std::string("hi"))),
        TO_17(KDRConnectionGetBluetoothName, GetBluetoothNameResponse, 0x19, 4, getBluetoothName()),
        TO_17(KDRConnectionGetBluetoothAdvertisingName, GetBluetoothAdvertisingNameResponse, 0x19, 5,
              getBluetoothAdvertisingName()),
        TO_17(KDRIoSetLed, SetLedResponse, 0x1A, 4, setLedWithLedIndex(1, 2, 3, 4)),
        TO_17(KDRIoSetAllLedsWith8BitMask, SetAllLedsWith8BitMaskResponse, 0x1A, 28,
              setAllLedsWith8BitMaskWithLedGroup(1, bytes{1, 2})),
        TO_18(KDRIoSetCompressedFramePlayerPixel, SetCompressedFramePlayerPixelResponse, 0x1A, 45,
              setCompressedFramePlayerPixelWithX(1, 2, 3, 4, 5)),
        TO_18(KDRIoSetCompressedFramePlayer, SetCompressedFramePlayerResponse, 0x1A, 46,
              setCompressedFramePlayerWithRgbValues(bytes{1, 2})),
        TO_18(KDRIoSetCompressedFramePlayerOneColor, SetCompressedFramePlayerOneColorResponse, 0x1A, 47,
              setCompressedFramePlayerOneColorWithRed(1, 2, 3)),
        TO_18(KDRIoSaveCompressedFramePlayer64BitFrame, SaveCompressedFramePlayer64BitFrameResponse, 0x1A, 48,
              saveCompressedFramePlayer64BitFrameWithFrameIndex(1, 2, 3, 4, 5)),
        TO_18(KDRIoSaveCompressedFramePlayerAnimation, SaveCompressedFramePlayerAnimationResponse, 0x1A, 49,
              saveCompressedFramePlayerAnimationWithAnimationIndex(1, 2, true, 4, bytes{1, 2}, 6, frames{3, 4})),
        TO_18(KDRIoPlayCompressedFramePlayerAnimation, PlayCompressedFramePlayerAnimationResponse, 0x1A, 50,
              playCompressedFramePlayerAnimationWithAnimationIndex(1)),
        TO_18(KDRIoPlayCompressedFramePlayerFrame, PlayCompressedFramePlayerFrameResponse, 0x1A, 51,
              playCompressedFramePlayerFrameWithFrameIndex(1)),
        TO_18(KDRIoGetCompressedFramePlayerListOfFrames, GetCompressedFramePlayerListOfFramesResponse, 0x1A, 52,
              getCompressedFramePlayerListOfFrames()),
        TO_18(KDRIoDeleteAllCompressedFramePlayerAnimationsAndFrames,
              DeleteAllCompressedFramePlayerAnimationsAndFramesResponse, 0x1A, 53,
              deleteAllCompressedFramePlayerAnimationsAndFrames()),
        TO_18(KDRIoPauseCompressedFramePlayerAnimation, PauseCompressedFramePlayerAnimationResponse, 0x1A, 54,
              pauseCompressedFramePlayerAnimation()),
        TO_18(KDRIoResumeCompressedFramePlayerAnimation, ResumeCompressedFramePlayerAnimationResponse, 0x1A, 55,
              resumeCompressedFramePlayerAnimation()),
        TO_18(KDRIoResetCompressedFramePlayerAnimation, ResetCompressedFramePlayerAnimationResponse, 0x1A, 56,
              resetCompressedFramePlayerAnimation()),
        TO_18(KDRIoOverrideCompressedFramePlayerAnimationGlobalSettings,
              OverrideCompressedFramePlayerAnimationGlobalSettingsResponse, 0x1A, 57,
              overrideCompressedFramePlayerAnimationGlobalSettingsWithSpeedFps(1, 2)),
        TO_18(KDRIoSetCompressedFramePlayerFrameRotation, SetCompressedFramePlayerFrameRotationResponse, 0x1A, 58,
              setCompressedFramePlayerFrameRotationWithFrameRotation(1)),
        TO_18(KDRIoSetCompressedFramePlayerTextScrolling, SetCompressedFramePlayerTextScrollingResponse, 0x1A, 59,
              setCompressedFramePlayerTextScrollingWithRed(1, 2, 3, 4, true, std::string("hi"))),
        MESSAGE(KDRIoSetCompressedFramePlayerTextScrollingNotify, SetCompressedFramePlayerTextScrollingNotifyAsync,
              0x1A, 60),
        TO_18(KDRIoDrawCompressedFramePlayerLine, DrawCompressedFramePlayerLineResponse, 0x1A, 61,
              drawCompressedFramePlayerLineWithStartXLocation(1, 2, 3, 4, 5, 6, 7)),
        TO_18(KDRIoDrawCompressedFramePlayerFill, DrawCompressedFramePlayerFillResponse, 0x1A, 62,
              drawCompressedFramePlayerFillWithStartXLocation(1, 2, 3, 4, 5, 6, 7)),
        MESSAGE(KDRIoCompressedFramePlayerAnimationCompleteNotify, CompressedFramePlayerAnimationCompleteNotifyAsync,
              0x1A, 63),
        TO_18(KDRIoAssignCompressedFramePlayerFramesToAnimation,
              AssignCompressedFramePlayerFramesToAnimationResponse, 0x1A, 64,
              assignCompressedFramePlayerFramesToAnimationWithAnimationIndex(1, 2, frames{3, 4})),
        TO_18(KDRIoSaveCompressedFramePlayerAnimationWithoutFrames,
              SaveCompressedFramePlayerAnimationWithoutFramesResponse, 0x1A, 65,
              saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex(1, 2, true, 4, bytes{1, 2}, 6)),
        TO_18(KDRIoSetCompressedFramePlayerSingleCharacter, SetCompressedFramePlayerSingleCharacterResponse, 0x1A, 66,
              setCompressedFramePlayerSingleCharacterWithRed(1, 2, 3, 4)),
        TO_18(KDRIoPlayCompressedFramePlayerAnimationWithLoopOption,
              PlayCompressedFramePlayerAnimationWithLoopOptionResponse, 0x1A, 67,
              playCompressedFramePlayerAnimationWithLoopOptionWithAnimationIndex(1, true)),
        TO_17(KDRFirmwareGetPendingUpdateFlags, GetPendingUpdateFlagsResponse, 0x1D, 13, getPendingUpdateFlags()),
        CALLER(KDRFactoryTestGetFactoryModeChallenge, GetFactoryModeChallengeResponse, 0x1F, 19, 0x12,
              getFactoryModeChallengeWithTarget(2)),
        CALLER(KDRFactoryTestEnterFactoryMode, EnterFactoryModeResponse, 0x1F, 20, 0x11,
              enterFactoryModeWithSecurityResponse(1, 17)),
        CALLER(KDRFactoryTestExitFactoryMode, ExitFactoryModeResponse, 0x1F, 21, 0x12, exitFactoryModeWithTarget(18)),
        TO_17(KDRFactoryTestEnableExtendedLifeTest, EnableExtendedLifeTestResponse, 0x1F, 49,
              enableExtendedLifeTestWithIsEnabled(true)),
        CALLER(KDRFactoryTestGetFactoryModeStatus, GetFactoryModeStatusResponse, 0x1F, 52, 0xFF,
              getFactoryModeStatusWithTarget(255)),
    };
    return rows;
}

// Adds nothing to its base and just gives the recording tests a suite name; the simulated tests
// use plain TEST and build their own rig.
class KDRKuldarKestToyTest : public RecordingToyTest {};

// One 8 x 8 frame with its bottom-left pixel in palette colour 1.
std::vector<KDRFrame> cornerFrames(std::size_t count)
{
    std::vector<std::vector<uint8_t>> pixels(8, std::vector<uint8_t>(8, 0));
    pixels[7][0] = 1;
    // The fill constructor copies the one frame count times, so cornerFrames(2) holds two equal
    // frames, and a count of 0 gives an empty list.
    return std::vector<KDRFrame>(count, KDRFrame(pixels));
}

// Hears that the robot has stored a whole set, or why not.
class SetSaved : public KDRAnimationSetSavedResponse {
public:
    // Keeps each report in order of arrival instead of just the last, so a test can tell one
    // report from two. An empty optional means the set was stored without error.
    void animationSetSavedWithError(const std::optional<KDRError>& error) override { results.push_back(error); }
    std::vector<std::optional<KDRError>> results;
};

TEST_F(KDRKuldarKestToyTest, EveryCommandReachesItsProcessorAndListeners)
{
    const auto toy = makeRecordingToy<KDRKuldarKestToy>("KS-0001", KDRToyTypeKest);
    // The sum of the four groups, 22 + 44 + 17 + 12 = 95. Without it a deleted row would pass
    // unnoticed, since the next check only knows the rows that exist. Adding or removing a command
    // means changing this number and the counts above the table.
    ASSERT_EQ(kestRows().size(), 95u);
    expectRowsOf(*toy, kestRows());
}

TEST_F(KDRKuldarKestToyTest, ArgumentsReachTheCommandObjectUnchanged)
{
    const auto toy = makeRecordingToy<KDRKuldarKestToy>("KS-0001", KDRToyTypeKest);
    toy->overrideCompressedFramePlayerAnimationGlobalSettingsWithSpeedFps(30, 1);
    // The four-byte number goes out with its high byte first, so 0x12345678 becomes 0x12, 0x34,
    // 0x56, 0x78. The target 2 is not part of the payload; it turns up as the target byte 0x12.
    toy->eraseConfigBlockWithMagicSafetyNumber(0x12345678, 2);
    toy->setLedWithLedIndex(3, 10, 20, 30);
    // takeSent returns the commands in the order of the calls, and the whole list is compared, so
    // an extra or missing command fails as well as a wrong byte.
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{
                                   {0x1A, 57, {30, 1}, 0x12},
                                   {0x11, 46, {0x12, 0x34, 0x56, 0x78}, 0x12},
                                   {0x1A, 4, {3, 10, 20, 30}, 0x11},
                               }));
}

// The order of the groups matters because a streamed packet is a bare run of floats: which reading
// a value belongs to follows from its place, as the streaming test below shows.
TEST_F(KDRKuldarKestToyTest, SensorTableIsTheVersion2TableWithAmbientLightLast)
{
    const auto table = KDRKuldarKestToy::sensorTable();
    const auto version2 = KDRVersion2SensorTable();
    // Stops the test if the sizes differ, because the loop reads table[i] for each index of
    // version2 and would run past the end of a shorter table.
    ASSERT_EQ(table.size(), version2.size() + 1);
    for (std::size_t i = 0; i < version2.size(); ++i) {
        EXPECT_EQ(table[i].groupName, version2[i].groupName);
    }
    const auto& light = table.back();
    EXPECT_EQ(light.groupName, "ambientLight");
    EXPECT_EQ(light.mask, 1);
    ASSERT_EQ(light.sensors.size(), 1u);
    EXPECT_EQ(light.sensors[0].name, "ambientLight");
    // With no modifier the reading is passed on as it arrived. The streaming test relies on this:
    // 300.0 sent is 300.0 heard, whereas the locator's 1.5 becomes 150.
    EXPECT_FALSE(light.sensors[0].modifierBlock);
    // The pair holds two 32-bit masks for the whole table. The bits the streaming test expects for
    // its two sensors lie inside them: 0x60 is part of 0x03C7E27E, and 0x00040000 is part of
    // 0x03840000. Adding a group with new bits changes these numbers.
    EXPECT_EQ(allGroupsMasks(table), (std::pair<uint32_t, uint32_t>{0x03C7E27E, 0x03840000}));
}

TEST_F(KDRKuldarKestToyTest, ControlsReachTheirProcessors)
{
    const auto toy = makeRecordingToy<KDRKuldarKestToy>("KS-0001", KDRToyTypeKest);
    EXPECT_EQ(toy->getMultiLedControl(), toy->ledControl());
    EXPECT_EQ(toy->getLedControl(), toy->ledControl());

    // The call takes heading and then speed, but the payload starts with the speed, 100. The
    // heading follows in two bytes, high byte first, so 90 becomes 0, 90, and the closing byte is
    // 0.
    toy->getDriveControl()->rollStartWithHeading(90, 100);
    toy->getDriveControl()->aimStart();
    // The LED control sends the set-all-LEDs form the class offers plainly to no processor in
    // particular; the class's own operation, which the aim uses, goes to 17.
    toy->getMultiLedControl()->setLeds({{0, 10}});
    // In both LED commands the payload is a mask followed by one brightness byte for each set bit.
    // The aim's 0x3F has six bits, so six bytes follow: five LEDs go dark and the sixth gets 255.
    // The control's 0x01 has one bit, and only the 10 follows.
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{
                                   {0x16, 7, {100, 0, 90, 0}, 0x12},
                                   {0x1A, 28, {0x3F, 0, 0, 0, 0, 0, 255}, 0x11},
                                   {0x1A, 28, {0x01, 10}, 0xFF},
                               }));
}

TEST_F(KDRKuldarKestToyTest, AnimationUploadGoesToProcessor18)
{
    const auto toy = makeRecordingToy<KDRKuldarKestToy>("KS-0001", KDRToyTypeKest);
    ASSERT_NE(toy->as<KDRToyHasAnimationControlProtocol>(), nullptr);
    EXPECT_EQ(toy->getAnimationControl(), toy->animationControl());

    // The test gives no answer between the steps, so the control must send the whole sequence
    // without waiting for one.
    toy->animationControl()->saveAnimations({KDRAnimation(10, false, {{1, 0, 0}}, cornerFrames(1))});
    std::vector<uint8_t> commands;
    for (const auto& sent : toy->takeSent()) {
        EXPECT_EQ(sent.device, 0x1A);
        // The cast makes a failure print the command as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(sent.target, 0x12) << int(sent.command);
        commands.push_back(sent.command);
    }
    // The order is the point: 53 clears what is stored, 48 saves the frame, 64 assigns frames to
    // the animation and 65 saves the animation itself without them. Clearing any later would
    // delete what the steps before it had just saved.
    EXPECT_EQ(commands, (std::vector<uint8_t>{53, 48, 64, 65}));
}

TEST_F(KDRKuldarKestToyTest, SensorControlStreamsFromProcessor18)
{
    const auto toy = makeRecordingToy<KDRKuldarKestToy>("KS-0001", KDRToyTypeKest);
    const auto heard = std::make_shared<ReadingsHeard>();
    toy->getSensorControl()->addSensorDataListener(heard);

    // These two sensors are chosen because their bits fall into different masks: locator into the
    // ordinary one sent with command 0, ambient light into the extended one sent with command 12.
    ASSERT_TRUE(toy->getSensorControl()->enableSensors({"locator", "ambientLight"}, nullptr));
    const auto sent = toy->takeSent();
    ASSERT_EQ(sent.size(), 3u);
    // The extended mask goes out before the ordinary one, as a 32-bit value with its high byte
    // first: 0x00040000.
    EXPECT_EQ(sent[1], (SentCommand{0x18, 12, {0x00, 0x04, 0x00, 0x00}, 0x12}));
    // The seven bytes are the three arguments of setSensorStreamingMaskWithInterval: 0x00, 0xFA is
    // the interval 250 in two bytes, a single 0x00 follows, and the last four are the mask
    // 0x00000060.
    EXPECT_EQ(sent[2], (SentCommand{0x18, 0, {0x00, 0xFA, 0x00, 0x00, 0x00, 0x00, 0x60}, 0x12}));

    // Plays the robot and answers the three commands in the order they came, with an empty
    // payload, so that the data below arrives after the enabling has been confirmed.
    for (const auto& command : sent) {
        toy->respond(command.device, command.command, {}, 0x12);
    }
    // The floats follow the sensor table: two locator values first, then ambient light, whose
    // group is the last one.
    toy->respond(0x18, 2, floats({1.5F, -0.25F, 300.0F}), 0x12);
    const auto packets = heard->take();
    // One notification must give one packet that holds both readings, not one packet per sensor.
    // The check also keeps packets[0] from being read out of an empty list.
    ASSERT_EQ(packets.size(), 1u);
    const auto locator = readingOf<KDRSensorDataLocator>(packets[0], "locator");
    const auto light = readingOf<KDRSensorDataAmbientLight>(packets[0], "ambientLight");
    ASSERT_TRUE(locator && light);
    // The locator values are scaled by 100, from metres to centimetres, so 1.5 becomes 150 and
    // -0.25 becomes -25. Exact comparison works because these inputs have exact float
    // representations.
    EXPECT_EQ(locator->x, 150.0);
    EXPECT_EQ(locator->y, -25.0);
    EXPECT_EQ(light->ambientLight, 300.0);
}

TEST(KDRKuldarKestToySimulatedTest, DrivesLightsAndStreamsThroughTheToyLayer)
{
    using namespace std::chrono_literals;
    SimulatedToyRig<KDRKuldarKestToy> rig(KDRToyTypeKest);
    const auto heard = std::make_shared<ReadingsHeard>();
    rig.toy->getSensorControl()->addSensorDataListener(heard);
    // Drops what the robot received up to here, so that the count at the end covers only commands
    // sent below.
    rig.takeReceived();

    rig.toy->getDriveControl()->rollStartWithHeading(90, 255);
    rig.toy->getMultiLedControl()->setLeds({{0, 10}, {2, 20}});
    ASSERT_TRUE(rig.toy->getSensorControl()->enableSensors({"locator"}, nullptr));
    rig.run(1s);
    // At heading 90 the robot travels along positive x, so x alone shows the progress. The loose
    // limit proves movement without fixing an exact speed.
    EXPECT_GT(rig.robot->motion().pose().x, 0.5);
    EXPECT_EQ(rig.robot->io().ledBrightness(0), 10);
    EXPECT_EQ(rig.robot->io().ledBrightness(2), 20);
    const auto packets = heard->take();
    ASSERT_FALSE(packets.empty());
    const auto locator = readingOf<KDRSensorDataLocator>(packets.back(), "locator");
    ASSERT_NE(locator, nullptr);
    // Half of the 50 cm that the pose has passed, because the last packet may be older than the
    // pose.
    EXPECT_GT(locator->x, 25.0);  // centimetres
    // A packet describes a moment at or before now and the robot has been moving forward, so its x
    // cannot exceed the current x. The pose is in metres and needs the factor 100.
    EXPECT_LE(locator->x, rig.robot->motion().pose().x * 100);

    int onSecondary = 0;
    for (const auto& command : rig.takeReceived()) {
        // Just drive (0x16) and sensor (0x18) commands are examined. The LED command of this test
        // has device 0x1A and is sent with target 0xFF, so it would fail the check.
        if (command.deviceId == 0x16 || command.deviceId == 0x18) {
            EXPECT_EQ(command.processor, 0x12) << int(command.deviceId) << '/' << int(command.commandId);
            ++onSecondary;
        }
    }
    // Guards against a loop that found nothing to check. A lower limit instead of equality leaves
    // room for repeated commands.
    EXPECT_GE(onSecondary, 4);  // the drive and the three mask commands
}

// The toy prepares its animation control when the robot is ready, so the set's answers are heard.
TEST(KDRKuldarKestToySimulatedTest, StoresAnimationsOnceConnected)
{
    SimulatedToyRig<KDRKuldarKestToy> rig(KDRToyTypeKest);
    const auto saved = std::make_shared<SetSaved>();
    rig.toy->animationControl()->addAnimationSetSavedResponseListener(saved);
    rig.toy->initializeOnConnect();

    rig.toy->animationControl()->saveAnimations({KDRAnimation(10, true, {{1, 0, 0}, {0, 1, 0}}, cornerFrames(2))});
    rig.run(std::chrono::seconds(2));
    // The two frames are equal in content, so a count of 2 shows that equal frames are stored
    // separately.
    EXPECT_EQ(rig.robot->io().frames().size(), 2u);
    // at(0) needs the entry to exist, so its presence is asserted first. The only animation of the
    // set gets number 0.
    ASSERT_EQ(rig.robot->io().animations().count(0), 1u);
    EXPECT_EQ(rig.robot->io().animations().at(0).frameIndexes, (std::vector<uint16_t>{0, 1}));
    // One empty optional means exactly one report and no error; a second report would make the
    // list longer and fail.
    EXPECT_EQ(saved->results, (std::vector<std::optional<KDRError>>{std::nullopt}));
}

TEST(KDRKuldarKestToySimulatedTest, AnswersOfEitherProcessorReachTheSameListeners)
{
    SimulatedToyRig<KDRKuldarKestToy> rig(KDRToyTypeKest);
    std::vector<uint8_t> sources;
    // The callback writes into sources by reference, so the listener must not be called after this
    // test has returned. Its last argument is the processor that answered.
    const auto listener = KDRSystemInfoGetMainAppVersion::makeListener(
        [&](const auto& args, const auto& error, uint8_t source) {
            EXPECT_TRUE(args);
            EXPECT_FALSE(error);
            sources.push_back(source);
        });
    rig.toy->addGetMainAppVersionResponseListener(listener);
    // Both ways of naming a target are used: 18 is already the full number 0x12, while 1 becomes
    // 0x11.
    rig.toy->getMainAppVersionWithTarget(18);
    rig.toy->getMainAppVersionWithTarget(1);
    rig.run(std::chrono::seconds(1));
    // One listener, added once, hears both processors, and the answers come in the order of the
    // requests.
    EXPECT_EQ(sources, (std::vector<uint8_t>{0x12, 0x11}));
}

}  // namespace
}  // namespace kdr::test
