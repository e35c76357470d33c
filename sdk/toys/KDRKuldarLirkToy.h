/*
 * Describes a toy whose sent commands nearly all go to one processor, with an LED and a drive
 * control beside them. The X-macro list fixes each command's routing, names and answer kind, and
 * the class passes it to KDR_TOY_MODEL_COMMANDS. No row takes a target from the caller: each is
 * Fixed17, Default or Notify. Once a shared_ptr owns the toy, initInternal creates the commands
 * and then stores the two controls in shared_ptr members. Getters hand these out as protocols,
 * accessors as concrete classes, and setters replace them; before initialization both are empty
 * unless set.
 */
#pragma once

#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/sensor/KDRSensorInfraredLightCommands.h"
#include "sdk/commands/system/KDRApiAndShellCommands.h"
#include "sdk/commands/system/KDRConnectionCommands.h"
#include "sdk/commands/system/KDRFactoryTestCommands.h"
#include "sdk/commands/system/KDRFirmwareCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/controls/KDRDriveControlV2.h"
#include "sdk/controls/KDRLedControlV2.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRToyHasDriveControlProtocol.h"
#include "sdk/core/KDRToyHasLedControlProtocol.h"
#include "sdk/core/KDRToyHasMultiLedControlProtocol.h"
#include "sdk/toys/core/KDRToyModel.h"

#include <memory>
#include <utility>

// The code-named robot's commands in the order they are created (ascending device, then command
// id). Everything goes to processor 17 except the audio volume and the 16-bit-mask LEDs, which
// the robot takes at no particular processor.
#define KDR_KULDAR_LIRK_TOY_COMMANDS(X)                                                                               \
    X(Fixed17, ApiAndShell, Ping, ping, Response, pingWithData)                                                       \
    X(Fixed17, ApiAndShell, GetApiProtocolVersion, getApiProtocolVersion, Response, getApiProtocolVersion)            \
    X(Fixed17, ApiAndShell, SendCommandToShell, sendCommandToShell, Response,                                         \
        sendCommandToShellWithShellCommandString)                                                                     \
    X(Notify, ApiAndShell, SendStringToConsole, sendStringToConsole, Async, _)                                        \
    X(Fixed17, ApiAndShell, GetSupportedDids, getSupportedDids, Response, getSupportedDids)                           \
    X(Fixed17, ApiAndShell, GetSupportedCids, getSupportedCids, Response, getSupportedCidsWithDid)                    \
    X(Fixed17, SystemInfo, GetMainAppVersion, getMainAppVersion, Response, getMainAppVersion)                         \
    X(Fixed17, SystemInfo, GetBootloaderVersion, getBootloaderVersion, Response, getBootloaderVersion)                \
    X(Fixed17, SystemInfo, GetBoardRevision, getBoardRevision, Response, getBoardRevision)                            \
    X(Fixed17, SystemInfo, GetStatsId, getStatsId, Response, getStatsId)                                              \
    X(Fixed17, SystemInfo, GetProcessorName, getProcessorName, Response, getProcessorName)                            \
    X(Fixed17, SystemInfo, GetBootReason, getBootReason, Response, getBootReason)                                     \
    X(Fixed17, SystemInfo, GetLastErrorInfo, getLastErrorInfo, Response, getLastErrorInfo)                            \
    X(Fixed17, SystemInfo, WriteConfigBlock, writeConfigBlock, Response, writeConfigBlock)                            \
    X(Fixed17, SystemInfo, GetConfigBlock, getConfigBlock, Response, getConfigBlock)                                  \
    X(Fixed17, SystemInfo, SetConfigBlock, setConfigBlock, Response, setConfigBlockWithMetaDataVersion)               \
    X(Fixed17, SystemInfo, EraseConfigBlock, eraseConfigBlock, Response, eraseConfigBlockWithMagicSafetyNumber)       \
    X(Fixed17, SystemInfo, GetSku, getSku, Response, getSku)                                                          \
    X(Fixed17, SystemInfo, GetCoreUpTimeInMilliseconds, getCoreUpTimeInMilliseconds, Response,                        \
        getCoreUpTimeInMilliseconds)                                                                                  \
    X(Fixed17, SystemInfo, GetEventLogStatus, getEventLogStatus, Response, getEventLogStatus)                         \
    X(Fixed17, SystemInfo, GetEventLogData, getEventLogData, Response, getEventLogDataWithOffset)                     \
    X(Fixed17, SystemInfo, ClearEventLog, clearEventLog, Response, clearEventLog)                                     \
    X(Fixed17, Power, EnterDeepSleep, enterDeepSleep, Response, enterDeepSleepWithSecondsUntilDeepSleep)              \
    X(Fixed17, Power, ForceBatteryRefresh, forceBatteryRefresh, Response, forceBatteryRefresh)                        \
    X(Fixed17, Power, GetBatteryPercentage, getBatteryPercentage, Response, getBatteryPercentage)                     \
    X(Fixed17, Power, GetBatteryVoltageState, getBatteryVoltageState, Response, getBatteryVoltageState)               \
    X(Notify, Power, WillSleepNotify, willSleepNotify, Async, _)                                                      \
    X(Fixed17, Power, EnableBatteryVoltageStateChangeNotify, enableBatteryVoltageStateChangeNotify, Response,         \
        enableBatteryVoltageStateChangeNotifyWithIsEnabled)                                                           \
    X(Notify, Power, BatteryVoltageStateChangeNotify, batteryVoltageStateChangeNotify, Async, _)                      \
    X(Fixed17, Power, GetChargerState, getChargerState, Response, getChargerState)                                    \
    X(Fixed17, Power, EnableChargerStateChangedNotify, enableChargerStateChangedNotify, Response,                     \
        enableChargerStateChangedNotifyWithIsEnabled)                                                                 \
    X(Fixed17, Power, GetBatteryVoltageInVolts, getBatteryVoltageInVolts, Response,                                   \
        getBatteryVoltageInVoltsWithReadingType)                                                                      \
    X(Fixed17, Power, GetBatteryVoltageStateThresholds, getBatteryVoltageStateThresholds, Response,                   \
        getBatteryVoltageStateThresholds)                                                                             \
    X(Fixed17, Drive, SetRawMotors, setRawMotors, Response, setRawMotorsWithLeftMode)                                 \
    X(Fixed17, Drive, ResetYaw, resetYaw, Response, resetYaw)                                                         \
    X(Fixed17, Drive, DriveWithHeading, driveWithHeading, Response, driveWithHeadingWithSpeed)                        \
    X(Fixed17, Drive, GenericRawMotor, genericRawMotor, Response, genericRawMotorWithIndex)                           \
    X(Fixed17, Drive, SetDefaultControlSystemForType, setDefaultControlSystemForType, Response,                       \
        setDefaultControlSystemForTypeWithControlSystemType)                                                          \
    X(Fixed17, Drive, SetComponentParameters, setComponentParameters, Response,                                       \
        setComponentParametersWithControllerId)                                                                       \
    X(Fixed17, Drive, GetComponentParameters, getComponentParameters, Response,                                       \
        getComponentParametersWithControllerId)                                                                       \
    X(Fixed17, Drive, SetCustomControlSystemTimeout, setCustomControlSystemTimeout, Response,                         \
        setCustomControlSystemTimeoutWithCommandTimeout)                                                              \
    X(Fixed17, Drive, EnableMotorFaultNotify, enableMotorFaultNotify, Response, enableMotorFaultNotifyWithIsEnabled)  \
    X(Fixed17, Drive, GetMotorFaultState, getMotorFaultState, Response, getMotorFaultState)                           \
    X(Fixed17, Drive, DriveTankNormalized, driveTankNormalized, Response, driveTankNormalizedWithLeftVelocity)        \
    X(Fixed17, Drive, DriveRcNormalized, driveRcNormalized, Response, driveRcNormalizedWithYawAngularVelocity)        \
    X(Fixed17, Drive, DriveToPositionNormalized, driveToPositionNormalized, Response,                                 \
        driveToPositionNormalizedWithYawAngle)                                                                        \
    X(Fixed17, Drive, StopWithCustomDeceleration, stopWithCustomDeceleration, Response,                               \
        stopWithCustomDecelerationWithDecelerationRate)                                                               \
    X(Notify, Drive, RobotHasStoppedNotify, robotHasStoppedNotify, Async, _)                                          \
    X(Fixed17, Drive, StopWithDefaultDeceleration, stopWithDefaultDeceleration, Response,                             \
        stopWithDefaultDeceleration)                                                                                  \
    X(Fixed17, Drive, GetActiveControlSystemId, getActiveControlSystemId, Response, getActiveControlSystemId)         \
    X(Fixed17, Sensor, GetRgbcSensorValues, getRgbcSensorValues, Response, getRgbcSensorValues)                       \
    X(Fixed17, Sensor, EnableColorDetectionNotify, enableColorDetectionNotify, Response,                              \
        enableColorDetectionNotifyWithIsEnabled)                                                                      \
    X(Notify, Sensor, ColorDetectionNotify, colorDetectionNotify, Async, _)                                           \
    X(Fixed17, Sensor, EnableColorDetection, enableColorDetection, Response, enableColorDetectionWithIsEnabled)       \
    X(Fixed17, Connection, GetBluetoothAdvertisingName, getBluetoothAdvertisingName, Response,                        \
        getBluetoothAdvertisingName)                                                                                  \
    X(Default, Io, SetAudioVolume, setAudioVolume, Response, setAudioVolumeWithAudioVolume)                           \
    X(Default, Io, GetAudioVolume, getAudioVolume, Response, getAudioVolume)                                          \
    X(Default, Io, SetAllLedsWith16BitMask, setAllLedsWith16BitMask, Response, setAllLedsWith16BitMaskWithLedGroup)   \
    X(Fixed17, Io, GetActiveColorPalette, getActiveColorPalette, Response, getActiveColorPalette)                     \
    X(Fixed17, Io, SetActiveColorPalette, setActiveColorPalette, Response, setActiveColorPaletteWithRgbIndexBytes)    \
    X(Fixed17, Io, GetColorIdentificationReport, getColorIdentificationReport, Response,                              \
        getColorIdentificationReportWithRed)                                                                          \
    X(Fixed17, Io, LoadColorPalette, loadColorPalette, Response, loadColorPaletteWithPaletteIndex)                    \
    X(Fixed17, Io, SaveColorPalette, saveColorPalette, Response, saveColorPaletteWithPaletteIndex)                    \
    X(Fixed17, Io, ReleaseLedRequests, releaseLedRequests, Response, releaseLedRequests)                              \
    X(Fixed17, Firmware, GetCurrentApplicationId, getCurrentApplicationId, Response, getCurrentApplicationId)         \
    X(Fixed17, Firmware, GetAllUpdatableProcessors, getAllUpdatableProcessors, Response, getAllUpdatableProcessors)   \
    X(Fixed17, Firmware, GetVersionForUpdatableProcessors, getVersionForUpdatableProcessors, Response,                \
        getVersionForUpdatableProcessors)                                                                             \
    X(Fixed17, Firmware, SetPendingUpdateForProcessors, setPendingUpdateForProcessors, Response,                      \
        setPendingUpdateForProcessorsWithProcessorIds)                                                                \
    X(Fixed17, Firmware, GetPendingUpdateForProcessors, getPendingUpdateForProcessors, Response,                      \
        getPendingUpdateForProcessors)                                                                                \
    X(Fixed17, Firmware, ResetWithParameters, resetWithParameters, Response, resetWithParametersWithResetStrategy)    \
    X(Fixed17, Firmware, ClearPendingUpdateProcessors, clearPendingUpdateProcessors, Response,                        \
        clearPendingUpdateProcessorsWithProcessorIds)                                                                 \
    X(Fixed17, FactoryTest, GetFactoryModeChallenge, getFactoryModeChallenge, Response, getFactoryModeChallenge)      \
    X(Fixed17, FactoryTest, EnterFactoryMode, enterFactoryMode, Response, enterFactoryModeWithSecurityResponse)       \
    X(Fixed17, FactoryTest, ExitFactoryMode, exitFactoryMode, Response, exitFactoryMode)                              \
    X(Fixed17, FactoryTest, EnableExtendedLifeTest, enableExtendedLifeTest, Response,                                 \
        enableExtendedLifeTestWithIsEnabled)                                                                          \
    X(Fixed17, FactoryTest, GetFactoryModeStatus, getFactoryModeStatus, Response, getFactoryModeStatus)

// The code-named robot, toy type 16. It streams no sensors and has no LED matrix, so it has no
// sensor or animation control.
class KDRKuldarLirkToy : public KDRToy,
                         public KDRToyHasLedControlProtocol,
                         public KDRToyHasDriveControlProtocol,
                         public KDRToyHasMultiLedControlProtocol {
public:
    using KDRToy::KDRToy;
    // Three rows show the kinds of routing: Ping is Fixed17 and goes to processor 17,
    // SetAudioVolume is Default and names no processor, and WillSleepNotify is Notify, an Async
    // row with an underscore where Response rows name a method. As no row takes a target,
    // GetMainAppVersion is paired with getMainAppVersion and not with a form ending in WithTarget.
    // A new row belongs at its place by device and command id, because list order is creation
    // order. Every row but the last needs its closing backslash, or the macro ends there.
    KDR_TOY_MODEL_COMMANDS(KDR_KULDAR_LIRK_TOY_COMMANDS)

    // The LED control serves both LED protocols.
    std::shared_ptr<KDRLedControlProtocol> getLedControl() override { return ledControl_; }
    // Converts the one KDRLedControlV2 to the second protocol, so a change made through either
    // getter acts on the same object. The result is a further owner of it. If ledControl_ is
    // empty, the conversion still succeeds and gives a null pointer, so a caller that may run
    // before initialization has to test the result before using it.
    std::shared_ptr<KDRMultiLedControlProtocol> getMultiLedControl() override { return ledControl_; }
    // Returns by value, so the caller becomes an owner and the control cannot vanish during use.
    // With the toy as the only owner the count is 1; while a caller holds the result it is 2. If
    // setDriveControl() then replaces the member, the count of the old control falls to 1 and it
    // lives on until the caller lets go.
    std::shared_ptr<KDRDriveControlProtocol> getDriveControl() override { return driveControl_; }

    // Hands out the member by const reference, which leaves the reference count alone and keeps
    // the concrete type that the getters give up. The reference must not outlive the toy. It also
    // does not pin a control: after setLedControl() the same reference yields the new one, so code
    // that needs the old one to stay must copy the pointer first.
    const std::shared_ptr<KDRLedControlV2>& ledControl() const { return ledControl_; }
    // Passing a named pointer with a count of 1 raises it to 2, one for the caller and one for the
    // toy; passing it with std::move keeps it at 1 and leaves the caller's pointer empty. The move
    // into the member adds nothing in either case. Both LED getters return the new control from
    // then on, so the two protocols cannot drift apart.
    void setLedControl(std::shared_ptr<KDRLedControlV2> control) { ledControl_ = std::move(control); }
    // Callable on a const toy, and it still allows non-const calls on the KDRDriveControlV2, since
    // only the pointer is const here. Before initInternal() has run, the reference is valid but
    // the pointer it refers to is empty, so test it before going through it.
    const std::shared_ptr<KDRDriveControlV2>& driveControl() const { return driveControl_; }
    // Takes effect for good only after initInternal(), which overwrites driveControl_ whatever it
    // holds. Passing null removes the control, and getDriveControl() then returns null. The LED
    // control and the commands are not touched, and callers that took the former control from the
    // getter keep it until they ask again.
    void setDriveControl(std::shared_ptr<KDRDriveControlV2> control) { driveControl_ = std::move(control); }

protected:
    // Needs a toy that is already owned by a shared_ptr, because it calls shared_from_this() to
    // give each control a pointer to the toy; that rules out calling it from a constructor. The
    // LED control is stored before the drive control is made, so a failure in the second step
    // leaves the first in place. A repeated call creates the commands again and replaces both
    // controls.
    void initInternal() override;

private:
    // Typed as the concrete class because this one pointer has to convert to both LED protocols;
    // held as either protocol, it would need a cast to reach the other. It is declared first and
    // therefore released last of the two controls.
    std::shared_ptr<KDRLedControlV2> ledControl_;
    // Let go before ledControl_, the reverse of the order in which initInternal() fills them, and
    // both go before the KDRToy base is destroyed. Dropping this reference destroys the control
    // only if no caller still holds a copy from getDriveControl() or driveControl().
    std::shared_ptr<KDRDriveControlV2> driveControl_;
};
