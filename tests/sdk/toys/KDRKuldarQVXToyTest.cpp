/*
 * Holds a table with one row for each command the rover's toy class is expected to have, and
 * checks the class against it. A row pairs a device and command number with the expected form and
 * target, a lambda that sends the operation, a lambda that fetches the command object and a check
 * of its listener pair. Four tests walk the table, using a recording toy that keeps what was sent
 * until takeSent collects it. The last two tests work without the table: one follows the caller's
 * target through to the wire, the other plays answers from two processors into one command object.
 */
#include "sdk/toys/KDRKuldarQVXToy.h"

#include "tests/sdk/support/RecordingToy.h"
#include "tests/sdk/toys/ToyPropertyRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kdr::test {
namespace {

using Toy = KDRKuldarQVXToy;
using Recording = RecordingToy<Toy>;

// One argument of each declared type. Only device, command and target are looked at here; the
// catalogue's byte examples cover the payloads.
const std::vector<uint8_t> bytes{1, 2};
// Passed by a single row, setComponentParametersWithControllerId, which is the one operation here
// that takes a list of floats.
const std::vector<float> floats{1.5f};
// Passed by the two rows that take a list of 16-bit frame indexes: saving an animation with its
// frames and assigning frames to an animation.
const std::vector<uint16_t> indexes{1};
// Passed as the shell command string and as the Bluetooth name.
const std::string text = "x";
constexpr uint8_t u8 = 1;
constexpr uint16_t u16 = 2;
constexpr uint32_t u32 = 3;
// Negative, like s16 below, so the signed speeds, velocities and yaw angles of the drive rows are
// called with a value that an unsigned parameter could not hold.
constexpr int8_t s8 = -1;
constexpr int16_t s16 = -2;
constexpr float f32 = 1.5f;
// Stands in for the parameters that pick one thing out of several, such as a battery reading type,
// an efuse, a motor or a colour palette. These methods take it as a 64-bit value, whatever width
// the command has when it is sent.
constexpr uint64_t choice = 1;
// The caller's target for the operations that take one: 2 goes out as 2 | 0x10, processor 18.
constexpr uint8_t caller = 2;
// Written as a number and not worked out from caller, so the two must be changed together. With
// caller at 1, for example, the toy would send to 1 | 0x10, which is 17, and each CALLER row would
// fail its target check against 18.
constexpr uint8_t callerReaches = 18;

using CommandRow = ToyPropertyRow<Toy>;

// Expands to the last two fields of a row, two expressions joined by a comma, so it can stand only
// at the end of a braced row. The first lambda spells out its return type so that getters
// returning different command classes fit one field. For the second, decltype of the dereferenced
// getter gives a reference to the command class and decay_t strips the reference and any const.
// declval is never run, so no toy is needed to find the type. For pingCommand, the pair becomes
// &Toy::addPingResponseListener and &Toy::removePingResponseListener.
#define PROPERTY_AND_LISTENERS(property, add, remove)                                                 \
    [](const Toy& toy) -> std::shared_ptr<KDRAPIDataReceived> { return toy.property(); },             \
        listenerPairCalls<std::decay_t<decltype(*std::declval<const Toy&>().property())>, &Toy::add, &Toy::remove>
// Makes a row for an operation whose processor the class chooses itself, so the expected target is
// written in the row. The call comes last and is used twice: as text it becomes the row's name in
// failure traces, and as code it becomes the body of the send lambda. getBoardRevision() gives the
// name "getBoardRevision()" and the statement toy.getBoardRevision(). The lambda captures nothing,
// so the arguments must be literals or the constants at namespace scope above; a local variable
// would not compile.
#define PLAIN(device, command, target, property, add, remove, ...)                                    \
    CommandRow{#__VA_ARGS__, device, command, KDRToyCommandForm::plain, target,                       \
               [](const Toy& toy) { toy.__VA_ARGS__; }, PROPERTY_AND_LISTENERS(property, add, remove)}
// Makes a row for an operation that takes a target from its caller. There is no target column,
// because the expected target is fixed at callerReaches, so the call in the row has to pass caller
// as its target argument. In getSupportedCidsWithDid(u8, caller), u8 is the did and caller the
// target. Passing u8 as the target by mistake would send to 1 | 0x10, which is 17, and the row
// would fail.
#define CALLER(device, command, property, add, remove, ...)                                           \
    CommandRow{#__VA_ARGS__, device, command, KDRToyCommandForm::withTarget, callerReaches,          \
               [](const Toy& toy) { toy.__VA_ARGS__; }, PROPERTY_AND_LISTENERS(property, add, remove)}
// Makes a row for a message that the toy listens for and has no operation to send. The null send
// field is what marks it as a message, and the tests branch on that. With no call to take a name
// from, the row is named after its property. The form is pasted after KDRToyCommandForm::, so it
// must be written as plain or withTarget; the console string and the streaming data are the two
// messages with the withTarget form. The target of 255 is not only a filler: for plain messages it
// is compared with the target the class reports.
#define MESSAGE(device, command, form, property, add, remove)                                         \
    CommandRow{#property, device, command, KDRToyCommandForm::form, 255, nullptr,                     \
               PROPERTY_AND_LISTENERS(property, add, remove)}

// The rows run in ascending order of device and then command, which makes a gap or a repeated pair
// easy to see, though no test depends on the order. Each device and command pair may appear once
// only, because the number of rows is compared with the number of pairs the toy supports. The
// target cannot be worked out from the device alone: plain operations of 0x16 go to 18 and those
// of most other devices to 17, but 0x18 is split, with 35, 48, 53, 55 and 56 going to 17 and the
// rest to 18.
const std::vector<CommandRow>& commandRows()
{
    // Built on the first call and then kept for the whole run, so the reference returned stays
    // valid and the tests that use it share one table. The rows hold lambdas and not results, so
    // building the table sends nothing and needs no toy. Each lambda is given the toy of the test
    // that calls it.
    static const std::vector<CommandRow> rows{
        CALLER(0x10, 0, pingCommand, addPingResponseListener, removePingResponseListener, pingWithData(bytes, caller)),
        CALLER(0x10, 1, getApiProtocolVersionCommand, addGetApiProtocolVersionResponseListener,
               removeGetApiProtocolVersionResponseListener, getApiProtocolVersionWithTarget(caller)),
        CALLER(0x10, 2, sendCommandToShellCommand, addSendCommandToShellResponseListener,
               removeSendCommandToShellResponseListener, sendCommandToShellWithShellCommandString(text, caller)),
        MESSAGE(0x10, 3, withTarget, sendStringToConsoleCommand, addSendStringToConsoleAsyncListener,
                removeSendStringToConsoleAsyncListener),
        CALLER(0x10, 5, getSupportedDidsCommand, addGetSupportedDidsResponseListener,
               removeGetSupportedDidsResponseListener, getSupportedDidsWithTarget(caller)),
        CALLER(0x10, 6, getSupportedCidsCommand, addGetSupportedCidsResponseListener,
               removeGetSupportedCidsResponseListener, getSupportedCidsWithDid(u8, caller)),
        CALLER(0x11, 0, getMainAppVersionCommand, addGetMainAppVersionResponseListener,
               removeGetMainAppVersionResponseListener, getMainAppVersionWithTarget(caller)),
        CALLER(0x11, 1, getBootloaderVersionCommand, addGetBootloaderVersionResponseListener,
               removeGetBootloaderVersionResponseListener, getBootloaderVersionWithTarget(caller)),
        PLAIN(0x11, 3, 17, getBoardRevisionCommand, addGetBoardRevisionResponseListener,
              removeGetBoardRevisionResponseListener, getBoardRevision()),
        PLAIN(0x11, 6, 17, getMacAddressCommand, addGetMacAddressResponseListener,
              removeGetMacAddressResponseListener, getMacAddress()),
        PLAIN(0x11, 19, 17, getStatsIdCommand, addGetStatsIdResponseListener, removeGetStatsIdResponseListener,
              getStatsId()),
        CALLER(0x11, 31, getProcessorNameCommand, addGetProcessorNameResponseListener,
               removeGetProcessorNameResponseListener, getProcessorNameWithTarget(caller)),
        PLAIN(0x11, 32, 17, getBootReasonCommand, addGetBootReasonResponseListener,
              removeGetBootReasonResponseListener, getBootReason()),
        PLAIN(0x11, 33, 17, getLastErrorInfoCommand, addGetLastErrorInfoResponseListener,
              removeGetLastErrorInfoResponseListener, getLastErrorInfo()),
        PLAIN(0x11, 43, 17, writeConfigBlockCommand, addWriteConfigBlockResponseListener,
              removeWriteConfigBlockResponseListener, writeConfigBlock()),
        PLAIN(0x11, 44, 17, getConfigBlockCommand, addGetConfigBlockResponseListener,
              removeGetConfigBlockResponseListener, getConfigBlock()),
        PLAIN(0x11, 45, 17, setConfigBlockCommand, addSetConfigBlockResponseListener,
              removeSetConfigBlockResponseListener, setConfigBlockWithMetaDataVersion(u32, u32, bytes)),
        PLAIN(0x11, 46, 17, eraseConfigBlockCommand, addEraseConfigBlockResponseListener,
              removeEraseConfigBlockResponseListener, eraseConfigBlockWithMagicSafetyNumber(u32)),
        CALLER(0x11, 48, getSwdLockingStatusCommand, addGetSwdLockingStatusResponseListener,
               removeGetSwdLockingStatusResponseListener, getSwdLockingStatusWithTarget(caller)),
        PLAIN(0x11, 51, 17, getManufacturingDateCommand, addGetManufacturingDateResponseListener,
              removeGetManufacturingDateResponseListener, getManufacturingDate()),
        PLAIN(0x11, 56, 17, getSkuCommand, addGetSkuResponseListener, removeGetSkuResponseListener, getSku()),
        PLAIN(0x11, 57, 17, getCoreUpTimeInMillisecondsCommand, addGetCoreUpTimeInMillisecondsResponseListener,
              removeGetCoreUpTimeInMillisecondsResponseListener, getCoreUpTimeInMilliseconds()),
        CALLER(0x11, 58, getEventLogStatusCommand, addGetEventLogStatusResponseListener,
               removeGetEventLogStatusResponseListener, getEventLogStatusWithTarget(caller)),
        CALLER(0x11, 59, getEventLogDataCommand, addGetEventLogDataResponseListener,
               removeGetEventLogDataResponseListener, getEventLogDataWithOffset(u32, u32, caller)),
        CALLER(0x11, 60, clearEventLogCommand, addClearEventLogResponseListener, removeClearEventLogResponseListener,
               clearEventLogWithTarget(caller)),
        PLAIN(0x11, 61, 17, enableSosMessageNotifyCommand, addEnableSosMessageNotifyResponseListener,
              removeEnableSosMessageNotifyResponseListener, enableSosMessageNotifyWithIsEnabled(true)),
        MESSAGE(0x11, 62, plain, sosMessageNotifyCommand, addSosMessageNotifyAsyncListener,
                removeSosMessageNotifyAsyncListener),
        PLAIN(0x11, 63, 17, getSosMessageCommand, addGetSosMessageResponseListener,
              removeGetSosMessageResponseListener, getSosMessage()),
        PLAIN(0x11, 68, 17, clearSosMessageCommand, addClearSosMessageResponseListener,
              removeClearSosMessageResponseListener, clearSosMessage()),
        PLAIN(0x12, 43, 17, getOutOfBoxStateCommand, addGetOutOfBoxStateResponseListener,
              removeGetOutOfBoxStateResponseListener, getOutOfBoxState()),
        PLAIN(0x12, 44, 17, enableOutOfBoxStateCommand, addEnableOutOfBoxStateResponseListener,
              removeEnableOutOfBoxStateResponseListener, enableOutOfBoxStateWithIsEnabled(true)),
        PLAIN(0x13, 0, 17, enterDeepSleepCommand, addEnterDeepSleepResponseListener,
              removeEnterDeepSleepResponseListener, enterDeepSleepWithSecondsUntilDeepSleep(u8)),
        PLAIN(0x13, 1, 17, sleepCommand, addSleepResponseListener, removeSleepResponseListener, sleep()),
        PLAIN(0x13, 12, 17, forceBatteryRefreshCommand, addForceBatteryRefreshResponseListener,
              removeForceBatteryRefreshResponseListener, forceBatteryRefresh()),
        PLAIN(0x13, 13, 17, wakeCommand, addWakeResponseListener, removeWakeResponseListener, wake()),
        PLAIN(0x13, 16, 17, getBatteryPercentageCommand, addGetBatteryPercentageResponseListener,
              removeGetBatteryPercentageResponseListener, getBatteryPercentage()),
        PLAIN(0x13, 23, 17, getBatteryVoltageStateCommand, addGetBatteryVoltageStateResponseListener,
              removeGetBatteryVoltageStateResponseListener, getBatteryVoltageState()),
        MESSAGE(0x13, 25, plain, willSleepNotifyCommand, addWillSleepNotifyAsyncListener,
                removeWillSleepNotifyAsyncListener),
        MESSAGE(0x13, 26, plain, didSleepNotifyCommand, addDidSleepNotifyAsyncListener,
                removeDidSleepNotifyAsyncListener),
        PLAIN(0x13, 27, 17, enableBatteryVoltageStateChangeNotifyCommand,
              addEnableBatteryVoltageStateChangeNotifyResponseListener,
              removeEnableBatteryVoltageStateChangeNotifyResponseListener,
              enableBatteryVoltageStateChangeNotifyWithIsEnabled(true)),
        MESSAGE(0x13, 28, plain, batteryVoltageStateChangeNotifyCommand,
                addBatteryVoltageStateChangeNotifyAsyncListener, removeBatteryVoltageStateChangeNotifyAsyncListener),
        PLAIN(0x13, 37, 17, getBatteryVoltageInVoltsCommand, addGetBatteryVoltageInVoltsResponseListener,
              removeGetBatteryVoltageInVoltsResponseListener, getBatteryVoltageInVoltsWithReadingType(choice)),
        PLAIN(0x13, 38, 17, getBatteryVoltageStateThresholdsCommand,
              addGetBatteryVoltageStateThresholdsResponseListener,
              removeGetBatteryVoltageStateThresholdsResponseListener, getBatteryVoltageStateThresholds()),
        PLAIN(0x13, 39, 17, getCurrentSenseAmplifierCurrentCommand,
              addGetCurrentSenseAmplifierCurrentResponseListener,
              removeGetCurrentSenseAmplifierCurrentResponseListener,
              getCurrentSenseAmplifierCurrentWithAmplifierId(choice)),
        PLAIN(0x13, 40, 17, getEfuseFaultStatusCommand, addGetEfuseFaultStatusResponseListener,
              removeGetEfuseFaultStatusResponseListener, getEfuseFaultStatusWithEfuseId(choice)),
        MESSAGE(0x13, 41, plain, efuseFaultOccurredNotifyCommand, addEfuseFaultOccurredNotifyAsyncListener,
                removeEfuseFaultOccurredNotifyAsyncListener),
        PLAIN(0x13, 42, 17, enableEfuseCommand, addEnableEfuseResponseListener, removeEnableEfuseResponseListener,
              enableEfuseWithEfuseId(choice)),
        PLAIN(0x16, 1, 18, setRawMotorsCommand, addSetRawMotorsResponseListener, removeSetRawMotorsResponseListener,
              setRawMotorsWithLeftMode(choice, u8, choice, u8)),
        PLAIN(0x16, 6, 18, resetYawCommand, addResetYawResponseListener, removeResetYawResponseListener, resetYaw()),
        PLAIN(0x16, 7, 18, driveWithHeadingCommand, addDriveWithHeadingResponseListener,
              removeDriveWithHeadingResponseListener, driveWithHeadingWithSpeed(u8, u16, u8)),
        PLAIN(0x16, 14, 18, setDefaultControlSystemForTypeCommand, addSetDefaultControlSystemForTypeResponseListener,
              removeSetDefaultControlSystemForTypeResponseListener,
              setDefaultControlSystemForTypeWithControlSystemType(choice, choice)),
        PLAIN(0x16, 32, 18, setComponentParametersCommand, addSetComponentParametersResponseListener,
              removeSetComponentParametersResponseListener, setComponentParametersWithControllerId(u8, u8, floats)),
        PLAIN(0x16, 33, 18, getComponentParametersCommand, addGetComponentParametersResponseListener,
              removeGetComponentParametersResponseListener, getComponentParametersWithControllerId(u8, u8)),
        PLAIN(0x16, 34, 18, setCustomControlSystemTimeoutCommand, addSetCustomControlSystemTimeoutResponseListener,
              removeSetCustomControlSystemTimeoutResponseListener,
              setCustomControlSystemTimeoutWithCommandTimeout(u16)),
        PLAIN(0x16, 37, 18, enableMotorStallNotifyCommand, addEnableMotorStallNotifyResponseListener,
              removeEnableMotorStallNotifyResponseListener, enableMotorStallNotifyWithIsEnabled(true)),
        MESSAGE(0x16, 38, plain, motorStallNotifyCommand, addMotorStallNotifyAsyncListener,
                removeMotorStallNotifyAsyncListener),
        PLAIN(0x16, 39, 18, enableMotorFaultNotifyCommand, addEnableMotorFaultNotifyResponseListener,
              removeEnableMotorFaultNotifyResponseListener, enableMotorFaultNotifyWithIsEnabled(true)),
        MESSAGE(0x16, 40, plain, motorFaultNotifyCommand, addMotorFaultNotifyAsyncListener,
                removeMotorFaultNotifyAsyncListener),
        PLAIN(0x16, 41, 18, getMotorFaultStateCommand, addGetMotorFaultStateResponseListener,
              removeGetMotorFaultStateResponseListener, getMotorFaultState()),
        PLAIN(0x16, 51, 18, driveTankNormalizedCommand, addDriveTankNormalizedResponseListener,
              removeDriveTankNormalizedResponseListener, driveTankNormalizedWithLeftVelocity(s8, s8)),
        PLAIN(0x16, 53, 18, driveRcNormalizedCommand, addDriveRcNormalizedResponseListener,
              removeDriveRcNormalizedResponseListener, driveRcNormalizedWithYawAngularVelocity(s8, s8, u8)),
        PLAIN(0x16, 57, 18, driveToPositionNormalizedCommand, addDriveToPositionNormalizedResponseListener,
              removeDriveToPositionNormalizedResponseListener, driveToPositionNormalizedWithYawAngle(s16, f32, f32,
              s8, u8)),
        MESSAGE(0x16, 58, plain, xyPositionDriveResultNotifyCommand, addXyPositionDriveResultNotifyAsyncListener,
                removeXyPositionDriveResultNotifyAsyncListener),
        PLAIN(0x16, 60, 18, setDriveTargetSlewParametersCommand, addSetDriveTargetSlewParametersResponseListener,
              removeSetDriveTargetSlewParametersResponseListener, setDriveTargetSlewParametersWithA(f32, f32, f32,
              f32, choice)),
        PLAIN(0x16, 61, 18, getDriveTargetSlewParametersCommand, addGetDriveTargetSlewParametersResponseListener,
              removeGetDriveTargetSlewParametersResponseListener, getDriveTargetSlewParameters()),
        PLAIN(0x16, 62, 18, stopWithCustomDecelerationCommand, addStopWithCustomDecelerationResponseListener,
              removeStopWithCustomDecelerationResponseListener, stopWithCustomDecelerationWithDecelerationRate(f32)),
        MESSAGE(0x16, 63, plain, robotHasStoppedNotifyCommand, addRobotHasStoppedNotifyAsyncListener,
                removeRobotHasStoppedNotifyAsyncListener),
        PLAIN(0x16, 66, 18, stopWithDefaultDecelerationCommand, addStopWithDefaultDecelerationResponseListener,
              removeStopWithDefaultDecelerationResponseListener, stopWithDefaultDeceleration()),
        PLAIN(0x16, 68, 18, getActiveControlSystemIdCommand, addGetActiveControlSystemIdResponseListener,
              removeGetActiveControlSystemIdResponseListener, getActiveControlSystemId()),
        PLAIN(0x16, 73, 18, driveDistanceAtYawNormalizedCommand, addDriveDistanceAtYawNormalizedResponseListener,
              removeDriveDistanceAtYawNormalizedResponseListener, driveDistanceAtYawNormalizedWithYaw(s16, s8, f32)),
        PLAIN(0x16, 76, 18, driveTimeAtYawNormalizedCommand, addDriveTimeAtYawNormalizedResponseListener,
              removeDriveTimeAtYawNormalizedResponseListener, driveTimeAtYawNormalizedWithYaw(s16, s8, f32)),
        MESSAGE(0x16, 77, plain, reachedEndDriveForTimeAsyncCommand, addReachedEndDriveForTimeAsyncAsyncListener,
                removeReachedEndDriveForTimeAsyncAsyncListener),
        MESSAGE(0x16, 78, plain, reachedEndDriveToDistanceAsyncCommand,
                addReachedEndDriveToDistanceAsyncAsyncListener, removeReachedEndDriveToDistanceAsyncAsyncListener),
        PLAIN(0x18, 15, 18, enableGyroMaxNotifyCommand, addEnableGyroMaxNotifyResponseListener,
              removeEnableGyroMaxNotifyResponseListener, enableGyroMaxNotifyWithIsEnabled(true)),
        MESSAGE(0x18, 16, plain, gyroMaxNotifyCommand, addGyroMaxNotifyAsyncListener,
                removeGyroMaxNotifyAsyncListener),
        PLAIN(0x18, 19, 18, resetLocatorXAndYCommand, addResetLocatorXAndYResponseListener,
              removeResetLocatorXAndYResponseListener, resetLocatorXAndY()),
        PLAIN(0x18, 23, 18, setLocatorFlagsCommand, addSetLocatorFlagsResponseListener,
              removeSetLocatorFlagsResponseListener, setLocatorFlagsWithFlags(u8)),
        PLAIN(0x18, 34, 18, getBotToBotInfraredReadingsCommand, addGetBotToBotInfraredReadingsResponseListener,
              removeGetBotToBotInfraredReadingsResponseListener, getBotToBotInfraredReadings()),
        PLAIN(0x18, 35, 17, getRgbcSensorValuesCommand, addGetRgbcSensorValuesResponseListener,
              removeGetRgbcSensorValuesResponseListener, getRgbcSensorValues()),
        PLAIN(0x18, 37, 18, magnetometerCalibrateToNorthCommand, addMagnetometerCalibrateToNorthResponseListener,
              removeMagnetometerCalibrateToNorthResponseListener, magnetometerCalibrateToNorth()),
        MESSAGE(0x18, 38, plain, magnetometerNorthYawNotifyCommand, addMagnetometerNorthYawNotifyAsyncListener,
                removeMagnetometerNorthYawNotifyAsyncListener),
        PLAIN(0x18, 39, 18, startRobotToRobotInfraredBroadcastingCommand,
              addStartRobotToRobotInfraredBroadcastingResponseListener,
              removeStartRobotToRobotInfraredBroadcastingResponseListener,
              startRobotToRobotInfraredBroadcastingWithFarCode(u8, u8)),
        PLAIN(0x18, 40, 18, startRobotToRobotInfraredFollowingCommand,
              addStartRobotToRobotInfraredFollowingResponseListener,
              removeStartRobotToRobotInfraredFollowingResponseListener,
              startRobotToRobotInfraredFollowingWithFarCode(u8, u8)),
        PLAIN(0x18, 41, 18, stopRobotToRobotInfraredBroadcastingCommand,
              addStopRobotToRobotInfraredBroadcastingResponseListener,
              removeStopRobotToRobotInfraredBroadcastingResponseListener, stopRobotToRobotInfraredBroadcasting()),
        MESSAGE(0x18, 44, plain, robotToRobotInfraredMessageReceivedNotifyCommand,
                addRobotToRobotInfraredMessageReceivedNotifyAsyncListener,
                removeRobotToRobotInfraredMessageReceivedNotifyAsyncListener),
        PLAIN(0x18, 48, 17, getAmbientLightSensorValueCommand, addGetAmbientLightSensorValueResponseListener,
              removeGetAmbientLightSensorValueResponseListener, getAmbientLightSensorValue()),
        PLAIN(0x18, 50, 18, stopRobotToRobotInfraredFollowingCommand,
              addStopRobotToRobotInfraredFollowingResponseListener,
              removeStopRobotToRobotInfraredFollowingResponseListener, stopRobotToRobotInfraredFollowing()),
        PLAIN(0x18, 51, 18, startRobotToRobotInfraredEvadingCommand,
              addStartRobotToRobotInfraredEvadingResponseListener,
              removeStartRobotToRobotInfraredEvadingResponseListener, startRobotToRobotInfraredEvadingWithFarCode(u8,
              u8)),
        PLAIN(0x18, 52, 18, stopRobotToRobotInfraredEvadingCommand,
              addStopRobotToRobotInfraredEvadingResponseListener,
              removeStopRobotToRobotInfraredEvadingResponseListener, stopRobotToRobotInfraredEvading()),
        PLAIN(0x18, 53, 17, enableColorDetectionNotifyCommand, addEnableColorDetectionNotifyResponseListener,
              removeEnableColorDetectionNotifyResponseListener, enableColorDetectionNotifyWithIsEnabled(true, u16,
              u8)),
        MESSAGE(0x18, 54, plain, colorDetectionNotifyCommand, addColorDetectionNotifyAsyncListener,
                removeColorDetectionNotifyAsyncListener),
        PLAIN(0x18, 55, 17, getCurrentDetectedColorReadingCommand, addGetCurrentDetectedColorReadingResponseListener,
              removeGetCurrentDetectedColorReadingResponseListener, getCurrentDetectedColorReading()),
        PLAIN(0x18, 56, 17, enableColorDetectionCommand, addEnableColorDetectionResponseListener,
              removeEnableColorDetectionResponseListener, enableColorDetectionWithIsEnabled(true)),
        CALLER(0x18, 57, configureStreamingServiceCommand, addConfigureStreamingServiceResponseListener,
               removeConfigureStreamingServiceResponseListener, configureStreamingServiceWithToken(u8, bytes, caller)),
        CALLER(0x18, 58, startStreamingServiceCommand, addStartStreamingServiceResponseListener,
               removeStartStreamingServiceResponseListener, startStreamingServiceWithPeriod(u16, caller)),
        CALLER(0x18, 59, stopStreamingServiceCommand, addStopStreamingServiceResponseListener,
               removeStopStreamingServiceResponseListener, stopStreamingServiceWithTarget(caller)),
        CALLER(0x18, 60, clearStreamingServiceCommand, addClearStreamingServiceResponseListener,
               removeClearStreamingServiceResponseListener, clearStreamingServiceWithTarget(caller)),
        MESSAGE(0x18, 61, withTarget, streamingServiceDataNotifyCommand, addStreamingServiceDataNotifyAsyncListener,
                removeStreamingServiceDataNotifyAsyncListener),
        PLAIN(0x18, 62, 18, enableRobotInfraredMessageNotifyCommand,
              addEnableRobotInfraredMessageNotifyResponseListener,
              removeEnableRobotInfraredMessageNotifyResponseListener,
              enableRobotInfraredMessageNotifyWithIsEnabled(true)),
        PLAIN(0x18, 63, 18, sendInfraredMessageCommand, addSendInfraredMessageResponseListener,
              removeSendInfraredMessageResponseListener, sendInfraredMessageWithInfraredCode(u8, u8, u8, u8, u8)),
        MESSAGE(0x18, 64, plain, motorCurrentNotifyCommand, addMotorCurrentNotifyAsyncListener,
                removeMotorCurrentNotifyAsyncListener),
        PLAIN(0x18, 65, 18, enableMotorCurrentNotifyCommand, addEnableMotorCurrentNotifyResponseListener,
              removeEnableMotorCurrentNotifyResponseListener, enableMotorCurrentNotifyWithIsEnabled(true)),
        PLAIN(0x18, 66, 18, getMotorTemperatureCommand, addGetMotorTemperatureResponseListener,
              removeGetMotorTemperatureResponseListener, getMotorTemperatureWithMotorIndex(choice)),
        PLAIN(0x18, 71, 18, configureSensitivityBasedCollisionDetectionCommand,
              addConfigureSensitivityBasedCollisionDetectionResponseListener,
              removeConfigureSensitivityBasedCollisionDetectionResponseListener,
              configureSensitivityBasedCollisionDetectionWithSensitivity(choice, u16)),
        PLAIN(0x18, 72, 18, enableSensitivityBasedCollisionDetectionNotifyCommand,
              addEnableSensitivityBasedCollisionDetectionNotifyResponseListener,
              removeEnableSensitivityBasedCollisionDetectionNotifyResponseListener,
              enableSensitivityBasedCollisionDetectionNotifyWithIsEnabled(true)),
        MESSAGE(0x18, 73, plain, sensitivityBasedCollisionDetectedNotifyCommand,
                addSensitivityBasedCollisionDetectedNotifyAsyncListener,
                removeSensitivityBasedCollisionDetectedNotifyAsyncListener),
        PLAIN(0x18, 75, 18, getMotorThermalProtectionStatusCommand,
              addGetMotorThermalProtectionStatusResponseListener,
              removeGetMotorThermalProtectionStatusResponseListener, getMotorThermalProtectionStatus()),
        PLAIN(0x18, 76, 18, enableMotorThermalProtectionStatusNotifyCommand,
              addEnableMotorThermalProtectionStatusNotifyResponseListener,
              removeEnableMotorThermalProtectionStatusNotifyResponseListener,
              enableMotorThermalProtectionStatusNotifyWithIsEnabled(true)),
        MESSAGE(0x18, 77, plain, motorThermalProtectionStatusNotifyCommand,
                addMotorThermalProtectionStatusNotifyAsyncListener,
                removeMotorThermalProtectionStatusNotifyAsyncListener),
        PLAIN(0x19, 3, 17, setBluetoothNameCommand, addSetBluetoothNameResponseListener,
              removeSetBluetoothNameResponseListener, setBluetoothNameWithName(text)),
        PLAIN(0x19, 4, 17, getBluetoothNameCommand, addGetBluetoothNameResponseListener,
              removeGetBluetoothNameResponseListener, getBluetoothName()),
        PLAIN(0x19, 5, 17, getBluetoothAdvertisingNameCommand, addGetBluetoothAdvertisingNameResponseListener,
              removeGetBluetoothAdvertisingNameResponseListener, getBluetoothAdvertisingName()),
        PLAIN(0x1A, 26, 17, setAllLedsWith32BitMaskCommand, addSetAllLedsWith32BitMaskResponseListener,
              removeSetAllLedsWith32BitMaskResponseListener, setAllLedsWith32BitMaskWithLedGroup(u32, bytes)),
        PLAIN(0x1A, 47, 17, setCompressedFramePlayerOneColorCommand,
              addSetCompressedFramePlayerOneColorResponseListener,
              removeSetCompressedFramePlayerOneColorResponseListener, setCompressedFramePlayerOneColorWithRed(u8, u8,
              u8)),
        PLAIN(0x1A, 49, 17, saveCompressedFramePlayerAnimationCommand,
              addSaveCompressedFramePlayerAnimationResponseListener,
              removeSaveCompressedFramePlayerAnimationResponseListener,
              saveCompressedFramePlayerAnimationWithAnimationIndex(u8, u8, true, u8, bytes, u16, indexes)),
        PLAIN(0x1A, 50, 17, playCompressedFramePlayerAnimationCommand,
              addPlayCompressedFramePlayerAnimationResponseListener,
              removePlayCompressedFramePlayerAnimationResponseListener,
              playCompressedFramePlayerAnimationWithAnimationIndex(u8)),
        PLAIN(0x1A, 51, 17, playCompressedFramePlayerFrameCommand, addPlayCompressedFramePlayerFrameResponseListener,
              removePlayCompressedFramePlayerFrameResponseListener, playCompressedFramePlayerFrameWithFrameIndex(u16)),
        PLAIN(0x1A, 52, 17, getCompressedFramePlayerListOfFramesCommand,
              addGetCompressedFramePlayerListOfFramesResponseListener,
              removeGetCompressedFramePlayerListOfFramesResponseListener, getCompressedFramePlayerListOfFrames()),
        PLAIN(0x1A, 53, 17, deleteAllCompressedFramePlayerAnimationsAndFramesCommand,
              addDeleteAllCompressedFramePlayerAnimationsAndFramesResponseListener,
              removeDeleteAllCompressedFramePlayerAnimationsAndFramesResponseListener,
              deleteAllCompressedFramePlayerAnimationsAndFrames()),
        PLAIN(0x1A, 54, 17, pauseCompressedFramePlayerAnimationCommand,
              addPauseCompressedFramePlayerAnimationResponseListener,
              removePauseCompressedFramePlayerAnimationResponseListener, pauseCompressedFramePlayerAnimation()),
        PLAIN(0x1A, 55, 17, resumeCompressedFramePlayerAnimationCommand,
              addResumeCompressedFramePlayerAnimationResponseListener,
              removeResumeCompressedFramePlayerAnimationResponseListener, resumeCompressedFramePlayerAnimation()),
        PLAIN(0x1A, 56, 17, resetCompressedFramePlayerAnimationCommand,
              addResetCompressedFramePlayerAnimationResponseListener,
              removeResetCompressedFramePlayerAnimationResponseListener, resetCompressedFramePlayerAnimation()),
        MESSAGE(0x1A, 63, plain, compressedFramePlayerAnimationCompleteNotifyCommand,
                addCompressedFramePlayerAnimationCompleteNotifyAsyncListener,
                removeCompressedFramePlayerAnimationCompleteNotifyAsyncListener),
        PLAIN(0x1A, 64, 17, assignCompressedFramePlayerFramesToAnimationCommand,
              addAssignCompressedFramePlayerFramesToAnimationResponseListener,
              removeAssignCompressedFramePlayerFramesToAnimationResponseListener,
              assignCompressedFramePlayerFramesToAnimationWithAnimationIndex(u8, u16, indexes)),
        PLAIN(0x1A, 65, 17, saveCompressedFramePlayerAnimationWithoutFramesCommand,
              addSaveCompressedFramePlayerAnimationWithoutFramesResponseListener,
              removeSaveCompressedFramePlayerAnimationWithoutFramesResponseListener,
              saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex(u8, u8, true, u8, bytes, u16)),
        PLAIN(0x1A, 67, 17, playCompressedFramePlayerAnimationWithLoopOptionCommand,
              addPlayCompressedFramePlayerAnimationWithLoopOptionResponseListener,
              removePlayCompressedFramePlayerAnimationWithLoopOptionResponseListener,
              playCompressedFramePlayerAnimationWithLoopOptionWithAnimationIndex(u8, true)),
        PLAIN(0x1A, 68, 17, getActiveColorPaletteCommand, addGetActiveColorPaletteResponseListener,
              removeGetActiveColorPaletteResponseListener, getActiveColorPalette()),
        PLAIN(0x1A, 69, 17, setActiveColorPaletteCommand, addSetActiveColorPaletteResponseListener,
              removeSetActiveColorPaletteResponseListener, setActiveColorPaletteWithRgbIndexBytes(bytes)),
        PLAIN(0x1A, 70, 17, getColorIdentificationReportCommand, addGetColorIdentificationReportResponseListener,
              removeGetColorIdentificationReportResponseListener, getColorIdentificationReportWithRed(u8, u8, u8, u8)),
        PLAIN(0x1A, 71, 17, loadColorPaletteCommand, addLoadColorPaletteResponseListener,
              removeLoadColorPaletteResponseListener, loadColorPaletteWithPaletteIndex(choice)),
        PLAIN(0x1A, 72, 17, saveColorPaletteCommand, addSaveColorPaletteResponseListener,
              removeSaveColorPaletteResponseListener, saveColorPaletteWithPaletteIndex(choice)),
        PLAIN(0x1A, 76, 17, getCompressedFramePlayerFrameInfoTypeCommand,
              addGetCompressedFramePlayerFrameInfoTypeResponseListener,
              removeGetCompressedFramePlayerFrameInfoTypeResponseListener, getCompressedFramePlayerFrameInfoType()),
        PLAIN(0x1A, 77, 17, saveCompressedFramePlayer16BitFrameCommand,
              addSaveCompressedFramePlayer16BitFrameResponseListener,
              removeSaveCompressedFramePlayer16BitFrameResponseListener,
              saveCompressedFramePlayer16BitFrameWithFrameIndex(u16, u16, u16, u16, u16)),
        PLAIN(0x1A, 78, 17, releaseLedRequestsCommand, addReleaseLedRequestsResponseListener,
              removeReleaseLedRequestsResponseListener, releaseLedRequests()),
        CALLER(0x1D, 21, getCurrentApplicationIdCommand, addGetCurrentApplicationIdResponseListener,
               removeGetCurrentApplicationIdResponseListener, getCurrentApplicationIdWithTarget(caller)),
        PLAIN(0x1D, 22, 17, getAllUpdatableProcessorsCommand, addGetAllUpdatableProcessorsResponseListener,
              removeGetAllUpdatableProcessorsResponseListener, getAllUpdatableProcessors()),
        PLAIN(0x1D, 24, 17, getVersionForUpdatableProcessorsCommand,
              addGetVersionForUpdatableProcessorsResponseListener,
              removeGetVersionForUpdatableProcessorsResponseListener, getVersionForUpdatableProcessors()),
        PLAIN(0x1D, 26, 17, setPendingUpdateForProcessorsCommand, addSetPendingUpdateForProcessorsResponseListener,
              removeSetPendingUpdateForProcessorsResponseListener,
              setPendingUpdateForProcessorsWithProcessorIds(bytes)),
        PLAIN(0x1D, 27, 17, getPendingUpdateForProcessorsCommand, addGetPendingUpdateForProcessorsResponseListener,
              removeGetPendingUpdateForProcessorsResponseListener, getPendingUpdateForProcessors()),
        PLAIN(0x1D, 28, 17, resetWithParametersCommand, addResetWithParametersResponseListener,
              removeResetWithParametersResponseListener, resetWithParametersWithResetStrategy(choice)),
        PLAIN(0x1D, 38, 17, clearPendingUpdateProcessorsCommand, addClearPendingUpdateProcessorsResponseListener,
              removeClearPendingUpdateProcessorsResponseListener, clearPendingUpdateProcessorsWithProcessorIds(bytes)),
        CALLER(0x1F, 19, getFactoryModeChallengeCommand, addGetFactoryModeChallengeResponseListener,
               removeGetFactoryModeChallengeResponseListener, getFactoryModeChallengeWithTarget(caller)),
        CALLER(0x1F, 20, enterFactoryModeCommand, addEnterFactoryModeResponseListener,
               removeEnterFactoryModeResponseListener, enterFactoryModeWithSecurityResponse(u32, caller)),
        CALLER(0x1F, 21, exitFactoryModeCommand, addExitFactoryModeResponseListener,
               removeExitFactoryModeResponseListener, exitFactoryModeWithTarget(caller)),
        CALLER(0x1F, 39, getChassisIdCommand, addGetChassisIdResponseListener, removeGetChassisIdResponseListener,
               getChassisIdWithTarget(caller)),
        PLAIN(0x1F, 49, 17, enableExtendedLifeTestCommand, addEnableExtendedLifeTestResponseListener,
              removeEnableExtendedLifeTestResponseListener, enableExtendedLifeTestWithIsEnabled(true)),
        CALLER(0x1F, 52, getFactoryModeStatusCommand, addGetFactoryModeStatusResponseListener,
               removeGetFactoryModeStatusResponseListener, getFactoryModeStatusWithTarget(caller)),
    };
    return rows;
}


class KDRKuldarQVXToyTest : public RecordingToyTest {
protected:
    // A new toy for each test, as GoogleTest constructs the fixture again each time. Commands left
    // uncollected at the end of one test therefore cannot turn up in the next one's takeSent.
    const std::shared_ptr<Recording> toy = makeRecordingToy<Toy>("NX-0001", KDRToyTypeQVX);
};

// Looks at the table alone and sends nothing. It pins the number of rows of each kind, so a row
// that is dropped, added or given the wrong target column shows up here even when the row agrees
// with the toy. Adding a command to the rover means adding its row and raising the matching count
// below.
TEST_F(KDRKuldarQVXToyTest, TheRowsCountTheRoversOperationsByProcessorAndItsMessages)
{
    std::map<uint8_t, int> operationsByTarget;
    int messages = 0;
    for (const auto& row : commandRows()) {
        // Used for its side effect, with send deciding which counter goes up. A map entry starts
        // at zero when its target is first seen. Messages must stay out of the map: their target
        // of 255 would otherwise add a third key, and the comparison with the two processors would
        // fail.
        row.send ? ++operationsByTarget[row.target] : ++messages;
    }
    // The 22 operations with the caller's target reach 18 here.
    EXPECT_EQ(operationsByTarget, (std::map<uint8_t, int>{{17, 65}, {18, 39 + 22}}));
    // With the 65 operations for 17 and the 61 for 18, this brings the table to 147 rows.
    EXPECT_EQ(messages, 21);
}
// Sends each operation once and compares the result with the numbers in its row. This is what ties
// the table to the toy: the row's target was typed in by hand, while the target in the sent
// command came out of the class.
TEST_F(KDRKuldarQVXToyTest, EveryOperationGoesToItsDeviceCommandAndProcessor)
{
    for (const auto& row : commandRows()) {
        // Messages have a null send field, so calling it further down would not be valid. The form
        // and listener tests still cover those rows.
        if (!row.send) {
            continue;
        }
        // The many rows share the same few checks, so a failure would not say which command it
        // belongs to without the row's name. The trace lasts until the end of this pass through
        // the loop.
        SCOPED_TRACE(row.name);
        row.send(*toy);
        const auto sent = toy->takeSent();
        // Exactly one command per call, which also relies on takeSent having removed the commands
        // of earlier rows. The check is fatal because the lines below index the first element. A
        // failure here ends the whole test, so the rows after it are not tried.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].device, row.device);
        EXPECT_EQ(sent[0].command, row.command);
        // For a CALLER row this compares 18 with what was sent, although the call passed 2, so the
        // conversion of the target is checked in each of those rows. For a PLAIN row it checks the
        // processor chosen by the class, such as 17 for getRgbcSensorValues and 18 for resetYaw.
        EXPECT_EQ(sent[0].target, row.target);
    }
}

// Covers messages as well as operations, since both have a command object and a pair of listener
// methods. Nothing is sent through the send field here. The test checks that the getter, the
// lookup by number and the listener methods of a row all mean the same command.
TEST_F(KDRKuldarQVXToyTest, EveryCommandObjectIsItsPropertyAndHearsItsListenerPair)
{
    for (const auto& row : commandRows()) {
        SCOPED_TRACE(row.name);
        // Returned as the common base KDRAPIDataReceived, so it can be compared with the result of
        // the lookup by number whatever the command's own class is.
        const auto object = row.property(*toy);
        // Fatal, because without this check two null pointers would compare equal below and a
        // command that was never created would pass.
        ASSERT_NE(object, nullptr);
        // Compares pointers, so the getter and the lookup must give one and the same object. Two
        // objects of the right class would fail. A row whose property and numbers belong to
        // different commands fails here too, for example sleepCommand listed under command 13,
        // which is wakeCommand.
        EXPECT_EQ(toy->commandObject(row.device, row.command), object);
        // The row's add and remove methods were fixed as template arguments when the row was
        // built, so the toy and the numbers are all that is passed here. The count must be exactly
        // 1: neither a listener that hears nothing nor one that hears the command twice will do.
        EXPECT_EQ(row.listenerCalls(*toy, row.device, row.command), 1);
    }
}

// Checks both directions: each row's command is offered in the form the row gives and not in the
// other one, and the toy supports no command beyond the rows. The first part walks the table, the
// second walks the whole number space.
TEST_F(KDRKuldarQVXToyTest, TheClassOffersEachCommandInItsOwnFormAndNoOther)
{
    for (const auto& row : commandRows()) {
        SCOPED_TRACE(row.name);
        // There are two forms in play, so the other one follows from the row's own. Ping, 0x10 and
        // 0, is listed as withTarget and must therefore be refused as plain; wake, 0x13 and 13, is
        // the reverse.
        const auto other =
            row.form == KDRToyCommandForm::plain ? KDRToyCommandForm::withTarget : KDRToyCommandForm::plain;
        EXPECT_FALSE(toy->supportsCommand(row.device, row.command, other));
        const auto support = toy->commandSupport(row.device, row.command, row.form);
        // Fatal, since the result is dereferenced for the target just below and an empty result
        // has none.
        ASSERT_TRUE(support);
        // The target is compared for the plain form alone, because with the other form it is the
        // caller who supplies it. Plain messages are included, and for them the class must report
        // 255, the value that MESSAGE writes into the row.
        if (row.form == KDRToyCommandForm::plain) {
            // The target a control sends the plain form to.
            EXPECT_EQ(support->target, row.target);
        }
    }
    // The same type as the size of the table, so the final comparison does not mix signed and
    // unsigned numbers.
    std::size_t supported = 0;
    // The counters are int and are cast at the call. A uint8_t counter would wrap from 255 to 0
    // and never reach 256, so the loop would not end. Together the two loops try 256 times 256, or
    // 65536, pairs.
    for (int device = 0; device < 256; ++device) {
        for (int command = 0; command < 256; ++command) {
            // Called without a form, unlike the check above, so a command counts once whichever
            // form it is offered in. Adding the boolean result raises the sum by 1 for a supported
            // pair and by 0 for the others.
            supported += toy->supportsCommand(static_cast<uint8_t>(device), static_cast<uint8_t>(command));
        }
    }
    // A command that the toy supports without a row makes the left side larger, which the walk
    // through the rows could not notice. A pair listed twice makes the right side larger, because
    // the loops meet each pair once.
    EXPECT_EQ(supported, commandRows().size());
}

// Pins down how a caller's target becomes the one that is sent: the bit 0x10 is set and the other
// bits are kept. The CALLER rows try this with the single value 2; here it is tried with the bit
// already set, with all bits set and with a higher bit.
TEST_F(KDRKuldarQVXToyTest, TheCallersTargetNamesAProcessorWhateverItsHighBits)
{
    // The values come in an order that pairs each short number with its full one: 1 and 17 both
    // name processor 17, 2 and 18 both name processor 18. 255 and 0x20 have bits above 0x10 set.
    for (const uint8_t target : {1, 17, 2, 18, 255, 0x20}) {
        // Takes a target and nothing else, so the target is the one thing that changes between the
        // six commands.
        toy->getMainAppVersionWithTarget(target);
    }
    std::vector<uint8_t> targets;
    for (const auto& sent : toy->takeSent()) {
        targets.push_back(sent.target);
    }
    // 1 | 0x10 is 17 and 17 | 0x10 is still 17, so a target that is already complete does not
    // move. Adding 0x10 in place of setting the bit would turn 17 into 33 and wrap 255 round to
    // 15. 0x20 becomes 0x30, which shows that the higher bit is neither cleared nor refused. The
    // list also fixes the order, one command per call.
    EXPECT_EQ(targets, (std::vector<uint8_t>{17, 17, 18, 18, 255, 0x30}));
}

// Two processors can answer the same command, and the toy has one command object for both. The
// test sends to each, plays an answer from each and expects one listener to hear both, told apart
// by the source it is given.
TEST_F(KDRKuldarQVXToyTest, EachProcessorsAnswerReachesTheOneCommandObjectWithItsSource)
{
    // Filled by the listener through a reference. The toy is a fixture member and outlives this
    // vector, so no answer may be played once the test body has ended.
    std::vector<uint8_t> sources;
    const auto listener = KDRSensorStopStreamingService::makeListener(
        [&](const auto& error, uint8_t source) {
            // Runs only when an answer arrives, so it cannot notice a missing one; the comparison
            // of the sources at the end does that. It also shows that an answer with an empty
            // payload counts as a success for this command.
            EXPECT_FALSE(error);
            sources.push_back(source);
        });
    // Added before anything is sent or answered, so the first answer is heard as well. A single
    // registration serves both processors.
    toy->addStopStreamingServiceResponseListener(listener);
    // 17 and 18 already have the bit 0x10 set, so they go out as they are. They are the same
    // numbers that the answers below carry as their source.
    toy->stopStreamingServiceWithTarget(17);
    toy->stopStreamingServiceWithTarget(18);
    // The fields are device, command, payload and target. The payload is empty because the target
    // is part of the command's addressing and not of its data, which leaves the target as the one
    // difference between the two commands.
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{{0x18, 59, {}, 17}, {0x18, 59, {}, 18}}));
    // The last argument is the processor that the answer comes from. Device, command and payload
    // are the same in both answers, so the source alone separates them.
    toy->respond(0x18, 59, {}, 17);
    toy->respond(0x18, 59, {}, 18);
    // Checks three things at once: each answer was heard once, in the order in which it came, and
    // with its own source. A listener dropped after its first answer would leave 17 alone in the
    // list.
    EXPECT_EQ(sources, (std::vector<uint8_t>{17, 18}));
}

}  // namespace
}  // namespace kdr::test
