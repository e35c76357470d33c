/*
 * Compares a table of the model's commands with the toy class itself. Each row pairs device,
 * command number and target with ways to send the operation, fetch its command object and exercise
 * its listeners; macros build these from plain names, so a misspelt name fails to compile. The
 * tests walk the table to count the rows, send the operations and look at the command objects, and
 * the last one also tries each possible device and command number to show that the class supports
 * nothing outside the table. A command added to the class therefore needs a row and a new count.
 */
#include "sdk/toys/KDRKuldarLirkToy.h"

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

using Toy = KDRKuldarLirkToy;
using Recording = RecordingToy<Toy>;

// One argument of each declared type. Only device, command and target are looked at here; the
// catalogue's byte examples cover the payloads.
const std::vector<uint8_t> bytes{1, 2};
// These constants have static storage, which lets the lambdas in the rows use them without a
// capture.
const std::vector<float> floats{1.5f};
const std::vector<uint16_t> indexes{1};
const std::string text = "x";
// The names from here to f32 give the type, not a meaning. The tests look at where a command goes
// and not at its payload, so the values may change without touching an expectation.
constexpr uint8_t u8 = 1;
constexpr uint16_t u16 = 2;
constexpr uint32_t u32 = 3;
constexpr int8_t s8 = -1;
constexpr int16_t s16 = -2;
constexpr float f32 = 1.5f;
// Passed where an argument selects one of several options, such as the reading type or the reset
// strategy.
constexpr uint64_t choice = 1;

using CommandRow = ToyPropertyRow<Toy>;

// Gives the last two values of a row, which is why it expands to two expressions with a comma
// between them. The lambda's return type turns the differently typed command objects into one
// common base pointer, so a single column can hold them. The second expression takes the concrete
// class from what the property returns: dereferencing the pointer yields a reference, and decay_t
// strips it.
#define PROPERTY_AND_LISTENERS(property, add, remove)                                                 \
    [](const Toy& toy) -> std::shared_ptr<KDRAPIDataReceived> { return toy.property(); },             \
        listenerPairCalls<std::decay_t<decltype(*std::declval<const Toy&>().property())>, &Toy::add, &Toy::remove>
// Turns the call at the end into both the row's name and the code that sends it: getSku() becomes
// the text "getSku()" and a lambda that calls toy.getSku(). The lambda captures nothing, so
// arguments must be literals or constants with static storage, like the ones above. The form is
// fixed to plain, meaning that the caller gives no target; the target column holds the one the toy
// is expected to choose.
#define PLAIN(device, command, target, property, add, remove, ...)                                    \
    CommandRow{#__VA_ARGS__, device, command, KDRToyCommandForm::plain, target,                       \
               [](const Toy& toy) { toy.__VA_ARGS__; }, PROPERTY_AND_LISTENERS(property, add, remove)}
// A message comes from the robot, so there is no call to make: the send value is nullptr, and the
// tests use exactly that to tell messages from operations. With no call to quote, the property's
// name serves as the row's name. The target is 255 for each message.
#define MESSAGE(device, command, form, property, add, remove)                                         \
    CommandRow{#property, device, command, KDRToyCommandForm::form, 255, nullptr,                     \
               PROPERTY_AND_LISTENERS(property, add, remove)}

// Rows are ordered by device and then by command number, which makes a duplicate easy to spot.
// Three operations of device 0x1A, numbers 8, 9 and 14, expect target 255, while the other 68
// expect processor 17.
const std::vector<CommandRow>& commandRows()
{
    static const std::vector<CommandRow> rows{
        PLAIN(0x10, 0, 17, pingCommand, addPingResponseListener, removePingResponseListener, pingWithData(bytes)),
        PLAIN(0x10, 1, 17, getApiProtocolVersionCommand, addGetApiProtocolVersionResponseListener,
              removeGetApiProtocolVersionResponseListener, getApiProtocolVersion()),
        PLAIN(0x10, 2, 17, sendCommandToShellCommand, addSendCommandToShellResponseListener,
              removeSendCommandToShellResponseListener, sendCommandToShellWithShellCommandString(text)),
        MESSAGE(0x10, 3, plain, sendStringToConsoleCommand, addSendStringToConsoleAsyncListener,
                removeSendStringToConsoleAsyncListener),
        PLAIN(0x10, 5, 17, getSupportedDidsCommand, addGetSupportedDidsResponseListener,
              removeGetSupportedDidsResponseListener, getSupportedDids()),
        PLAIN(0x10, 6, 17, getSupportedCidsCommand, addGetSupportedCidsResponseListener,
              removeGetSupportedCidsResponseListener, getSupportedCidsWithDid(u8)),
        PLAIN(0x11, 0, 17, getMainAppVersionCommand, addGetMainAppVersionResponseListener,
              removeGetMainAppVersionResponseListener, getMainAppVersion()),
        PLAIN(0x11, 1, 17, getBootloaderVersionCommand, addGetBootloaderVersionResponseListener,
              removeGetBootloaderVersionResponseListener, getBootloaderVersion()),
        PLAIN(0x11, 3, 17, getBoardRevisionCommand, addGetBoardRevisionResponseListener,
              removeGetBoardRevisionResponseListener, getBoardRevision()),
        PLAIN(0x11, 19, 17, getStatsIdCommand, addGetStatsIdResponseListener, removeGetStatsIdResponseListener,
              getStatsId()),
        PLAIN(0x11, 31, 17, getProcessorNameCommand, addGetProcessorNameResponseListener,
              removeGetProcessorNameResponseListener, getProcessorName()),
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
        PLAIN(0x11, 56, 17, getSkuCommand, addGetSkuResponseListener, removeGetSkuResponseListener, getSku()),
        PLAIN(0x11, 57, 17, getCoreUpTimeInMillisecondsCommand, addGetCoreUpTimeInMillisecondsResponseListener,
              removeGetCoreUpTimeInMillisecondsResponseListener, getCoreUpTimeInMilliseconds()),
        PLAIN(0x11, 58, 17, getEventLogStatusCommand, addGetEventLogStatusResponseListener,
              removeGetEventLogStatusResponseListener, getEventLogStatus()),
        PLAIN(0x11, 59, 17, getEventLogDataCommand, addGetEventLogDataResponseListener,
              removeGetEventLogDataResponseListener, getEventLogDataWithOffset(u32, u32)),
        PLAIN(0x11, 60, 17, clearEventLogCommand, addClearEventLogResponseListener,
              removeClearEventLogResponseListener, clearEventLog()),
        PLAIN(0x13, 0, 17, enterDeepSleepCommand, addEnterDeepSleepResponseListener,
              removeEnterDeepSleepResponseListener, enterDeepSleepWithSecondsUntilDeepSleep(u8)),
        PLAIN(0x13, 12, 17, forceBatteryRefreshCommand, addForceBatteryRefreshResponseListener,
              removeForceBatteryRefreshResponseListener, forceBatteryRefresh()),
        PLAIN(0x13, 16, 17, getBatteryPercentageCommand, addGetBatteryPercentageResponseListener,
              removeGetBatteryPercentageResponseListener, getBatteryPercentage()),
        PLAIN(0x13, 23, 17, getBatteryVoltageStateCommand, addGetBatteryVoltageStateResponseListener,
              removeGetBatteryVoltageStateResponseListener, getBatteryVoltageState()),
        MESSAGE(0x13, 25, plain, willSleepNotifyCommand, addWillSleepNotifyAsyncListener,
                removeWillSleepNotifyAsyncListener),
        PLAIN(0x13, 27, 17, enableBatteryVoltageStateChangeNotifyCommand,
              addEnableBatteryVoltageStateChangeNotifyResponseListener,
              removeEnableBatteryVoltageStateChangeNotifyResponseListener,
              enableBatteryVoltageStateChangeNotifyWithIsEnabled(true)),
        MESSAGE(0x13, 28, plain, batteryVoltageStateChangeNotifyCommand,
                addBatteryVoltageStateChangeNotifyAsyncListener, removeBatteryVoltageStateChangeNotifyAsyncListener),
        PLAIN(0x13, 31, 17, getChargerStateCommand, addGetChargerStateResponseListener,
              removeGetChargerStateResponseListener, getChargerState()),
        PLAIN(0x13, 32, 17, enableChargerStateChangedNotifyCommand,
              addEnableChargerStateChangedNotifyResponseListener,
              removeEnableChargerStateChangedNotifyResponseListener,
              enableChargerStateChangedNotifyWithIsEnabled(true)),
        PLAIN(0x13, 37, 17, getBatteryVoltageInVoltsCommand, addGetBatteryVoltageInVoltsResponseListener,
              removeGetBatteryVoltageInVoltsResponseListener, getBatteryVoltageInVoltsWithReadingType(choice)),
        PLAIN(0x13, 38, 17, getBatteryVoltageStateThresholdsCommand,
              addGetBatteryVoltageStateThresholdsResponseListener,
              removeGetBatteryVoltageStateThresholdsResponseListener, getBatteryVoltageStateThresholds()),
        PLAIN(0x16, 1, 17, setRawMotorsCommand, addSetRawMotorsResponseListener, removeSetRawMotorsResponseListener,
              setRawMotorsWithLeftMode(choice, u8, choice, u8)),
        PLAIN(0x16, 6, 17, resetYawCommand, addResetYawResponseListener, removeResetYawResponseListener, resetYaw()),
        PLAIN(0x16, 7, 17, driveWithHeadingCommand, addDriveWithHeadingResponseListener,
              removeDriveWithHeadingResponseListener, driveWithHeadingWithSpeed(u8, u16, u8)),
        PLAIN(0x16, 11, 17, genericRawMotorCommand, addGenericRawMotorResponseListener,
              removeGenericRawMotorResponseListener, genericRawMotorWithIndex(choice, choice, u8)),
        PLAIN(0x16, 14, 17, setDefaultControlSystemForTypeCommand, addSetDefaultControlSystemForTypeResponseListener,
              removeSetDefaultControlSystemForTypeResponseListener,
              setDefaultControlSystemForTypeWithControlSystemType(choice, choice)),
        PLAIN(0x16, 32, 17, setComponentParametersCommand, addSetComponentParametersResponseListener,
              removeSetComponentParametersResponseListener, setComponentParametersWithControllerId(u8, u8, floats)),
        PLAIN(0x16, 33, 17, getComponentParametersCommand, addGetComponentParametersResponseListener,
              removeGetComponentParametersResponseListener, getComponentParametersWithControllerId(u8, u8)),
        PLAIN(0x16, 34, 17, setCustomControlSystemTimeoutCommand, addSetCustomControlSystemTimeoutResponseListener,
              removeSetCustomControlSystemTimeoutResponseListener,
              setCustomControlSystemTimeoutWithCommandTimeout(u16)),
        PLAIN(0x16, 39, 17, enableMotorFaultNotifyCommand, addEnableMotorFaultNotifyResponseListener,
              removeEnableMotorFaultNotifyResponseListener, enableMotorFaultNotifyWithIsEnabled(true)),
        PLAIN(0x16, 41, 17, getMotorFaultStateCommand, addGetMotorFaultStateResponseListener,
              removeGetMotorFaultStateResponseListener, getMotorFaultState()),
        PLAIN(0x16, 51, 17, driveTankNormalizedCommand, addDriveTankNormalizedResponseListener,
              removeDriveTankNormalizedResponseListener, driveTankNormalizedWithLeftVelocity(s8, s8)),
        PLAIN(0x16, 53, 17, driveRcNormalizedCommand, addDriveRcNormalizedResponseListener,
              removeDriveRcNormalizedResponseListener, driveRcNormalizedWithYawAngularVelocity(s8, s8, u8)),
        PLAIN(0x16, 57, 17, driveToPositionNormalizedCommand, addDriveToPositionNormalizedResponseListener,
              removeDriveToPositionNormalizedResponseListener, driveToPositionNormalizedWithYawAngle(s16, f32, f32,
              s8, u8)),
        PLAIN(0x16, 62, 17, stopWithCustomDecelerationCommand, addStopWithCustomDecelerationResponseListener,
              removeStopWithCustomDecelerationResponseListener, stopWithCustomDecelerationWithDecelerationRate(f32)),
        MESSAGE(0x16, 63, plain, robotHasStoppedNotifyCommand, addRobotHasStoppedNotifyAsyncListener,
                removeRobotHasStoppedNotifyAsyncListener),
        PLAIN(0x16, 66, 17, stopWithDefaultDecelerationCommand, addStopWithDefaultDecelerationResponseListener,
              removeStopWithDefaultDecelerationResponseListener, stopWithDefaultDeceleration()),
        PLAIN(0x16, 68, 17, getActiveControlSystemIdCommand, addGetActiveControlSystemIdResponseListener,
              removeGetActiveControlSystemIdResponseListener, getActiveControlSystemId()),
        PLAIN(0x18, 35, 17, getRgbcSensorValuesCommand, addGetRgbcSensorValuesResponseListener,
              removeGetRgbcSensorValuesResponseListener, getRgbcSensorValues()),
        PLAIN(0x18, 53, 17, enableColorDetectionNotifyCommand, addEnableColorDetectionNotifyResponseListener,
              removeEnableColorDetectionNotifyResponseListener, enableColorDetectionNotifyWithIsEnabled(true, u16,
              u8)),
        MESSAGE(0x18, 54, plain, colorDetectionNotifyCommand, addColorDetectionNotifyAsyncListener,
                removeColorDetectionNotifyAsyncListener),
        PLAIN(0x18, 56, 17, enableColorDetectionCommand, addEnableColorDetectionResponseListener,
              removeEnableColorDetectionResponseListener, enableColorDetectionWithIsEnabled(true)),
        PLAIN(0x19, 5, 17, getBluetoothAdvertisingNameCommand, addGetBluetoothAdvertisingNameResponseListener,
              removeGetBluetoothAdvertisingNameResponseListener, getBluetoothAdvertisingName()),
        PLAIN(0x1A, 8, 255, setAudioVolumeCommand, addSetAudioVolumeResponseListener,
              removeSetAudioVolumeResponseListener, setAudioVolumeWithAudioVolume(u8)),
        PLAIN(0x1A, 9, 255, getAudioVolumeCommand, addGetAudioVolumeResponseListener,
              removeGetAudioVolumeResponseListener, getAudioVolume()),
        PLAIN(0x1A, 14, 255, setAllLedsWith16BitMaskCommand, addSetAllLedsWith16BitMaskResponseListener,
              removeSetAllLedsWith16BitMaskResponseListener, setAllLedsWith16BitMaskWithLedGroup(u16, bytes)),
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
        PLAIN(0x1A, 78, 17, releaseLedRequestsCommand, addReleaseLedRequestsResponseListener,
              removeReleaseLedRequestsResponseListener, releaseLedRequests()),
        PLAIN(0x1D, 21, 17, getCurrentApplicationIdCommand, addGetCurrentApplicationIdResponseListener,
              removeGetCurrentApplicationIdResponseListener, getCurrentApplicationId()),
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
        PLAIN(0x1F, 19, 17, getFactoryModeChallengeCommand, addGetFactoryModeChallengeResponseListener,
              removeGetFactoryModeChallengeResponseListener, getFactoryModeChallenge()),
        PLAIN(0x1F, 20, 17, enterFactoryModeCommand, addEnterFactoryModeResponseListener,
              removeEnterFactoryModeResponseListener, enterFactoryModeWithSecurityResponse(u32)),
        PLAIN(0x1F, 21, 17, exitFactoryModeCommand, addExitFactoryModeResponseListener,
              removeExitFactoryModeResponseListener, exitFactoryMode()),
        PLAIN(0x1F, 49, 17, enableExtendedLifeTestCommand, addEnableExtendedLifeTestResponseListener,
              removeEnableExtendedLifeTestResponseListener, enableExtendedLifeTestWithIsEnabled(true)),
        PLAIN(0x1F, 52, 17, getFactoryModeStatusCommand, addGetFactoryModeStatusResponseListener,
              removeGetFactoryModeStatusResponseListener, getFactoryModeStatus()),
    };
    return rows;
}


class KDRKuldarLirkToyTest : public RecordingToyTest {
protected:
    // Within a test the rows share this one toy, so sent commands have to be taken away between
    // rows.
    const std::shared_ptr<Recording> toy = makeRecordingToy<Toy>("LR-0001", KDRToyTypeLirk);
};

// Checks the table, not the toy. The tests below loop over the rows, so a row lost by mistake
// would just shorten their loops; here the count also tells whether an operation or a message is
// gone.
TEST_F(KDRKuldarLirkToyTest, TheRowsCountTheOperationsByTargetAndTheMessages)
{
    // Keyed by target so that the comparison also catches a target other than 17 and 255, which
    // would add a third key.
    std::map<uint8_t, int> operationsByTarget;
    int messages = 0;
    for (const auto& row : commandRows()) {
        // send is null for a message, so the condition sorts the rows. operator[] starts a new
        // target at 0, and the increment makes it 1.
        row.send ? ++operationsByTarget[row.target] : ++messages;
    }
    // 68 + 3 = 71 operations, which with the 5 messages below makes 76 rows.
    EXPECT_EQ(operationsByTarget, (std::map<uint8_t, int>{{17, 68}, {255, 3}}));
    EXPECT_EQ(messages, 5);
}
TEST_F(KDRKuldarLirkToyTest, EveryOperationGoesToItsDeviceCommandAndProcessor)
{
    for (const auto& row : commandRows()) {
        // Messages have no send function, and calling the null one would fail, so they are passed
        // over.
        if (!row.send) {
            continue;
        }
        // Adds the row's name to the failure text, since the same checks serve 71 operations and
        // their numbers alone are hard to place.
        SCOPED_TRACE(row.name);
        row.send(*toy);
        // Taken after each row: the size check below can hold for later rows only because taking
        // also empties the toy's list. Otherwise the second row would see two commands.
        const auto sent = toy->takeSent();
        // Exactly one command per operation: none would make sent[0] invalid, and two would mean
        // that the call brought something else with it. ASSERT leaves the whole test function, so
        // rows after a failing one are not run.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].device, row.device);
        EXPECT_EQ(sent[0].command, row.command);
        EXPECT_EQ(sent[0].target, row.target);
    }
}

// Covers messages as well as operations, since a message has a command object and listeners even
// though it has no call.
TEST_F(KDRKuldarLirkToyTest, EveryCommandObjectIsItsPropertyAndHearsItsListenerPair)
{
    for (const auto& row : commandRows()) {
        SCOPED_TRACE(row.name);
        const auto object = row.property(*toy);
        // Must come before the comparison: if both the property and the lookup gave null, they
        // would compare equal and the row would pass.
        ASSERT_NE(object, nullptr);
        // Compares identity, not content. The object found by device and command number has to be
        // the one behind the property, so the numbers in a row and its property name cannot drift
        // apart.
        EXPECT_EQ(toy->commandObject(row.device, row.command), object);
        // Uses the row's own add and remove functions. Exactly 1 is expected, for a message no
        // less than for the answer to an operation.
        EXPECT_EQ(row.listenerCalls(*toy, row.device, row.command), 1);
    }
}

// Works in two steps: first each row is shown to be supported in its own form and not in the
// other, then a count over the whole number range shows that there is nothing else. The count
// alone would not say which commands are supported, and the rows alone would miss extra ones.
TEST_F(KDRKuldarLirkToyTest, TheClassOffersEachCommandInItsOwnFormAndNoOther)
{
    for (const auto& row : commandRows()) {
        SCOPED_TRACE(row.name);
        // Flips the form: plain gives withTarget and the reverse. The rows above are all plain, so
        // here it comes down to checking that no command of the table is offered with a caller's
        // target.
        const auto other =
            row.form == KDRToyCommandForm::plain ? KDRToyCommandForm::withTarget : KDRToyCommandForm::plain;
        EXPECT_FALSE(toy->supportsCommand(row.device, row.command, other));
        const auto support = toy->commandSupport(row.device, row.command, row.form);
        // Asserted because support->target is read below, and a command the toy lacks has no
        // target to read.
        ASSERT_TRUE(support);
        if (row.form == KDRToyCommandForm::plain) {
            // The target a control sends the plain form to.
            EXPECT_EQ(support->target, row.target);
        }
    }
    std::size_t supported = 0;
    // The counters must be wider than the numbers they produce: a uint8_t is below 256 at any
    // value and would wrap from 255 to 0, so the loop would never end. 256 x 256 gives 65536
    // pairs, and the casts lose nothing in this range.
    for (int device = 0; device < 256; ++device) {
        for (int command = 0; command < 256; ++command) {
            // The bool adds 1 for a supported pair and 0 otherwise.
            supported += toy->supportsCommand(static_cast<uint8_t>(device), static_cast<uint8_t>(command));
        }
    }
    // The loop over the rows found them supported, so an equal total of 76 leaves no room for a
    // command without a row; one more in the class gives 77 and fails. This needs the rows to be
    // distinct, since two rows for the same command would count twice in the table and once in the
    // sweep.
    EXPECT_EQ(supported, commandRows().size());
}

}  // namespace
}  // namespace kdr::test
