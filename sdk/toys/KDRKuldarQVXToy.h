/*
 * Describes one robot model as a macro table of commands plus a class that hands out four
 * controls. The table is expanded inside the class, and initInternal creates the commands before
 * the controls, because the controls are built on a toy that must already have them. Each control
 * lives in one shared pointer, which both the protocol getters and the concrete accessors read, so
 * a replacement made through a setter shows up on every path. Until initInternal has run, or a
 * setter has supplied a control, those pointers are empty.
 */
#pragma once

#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"
#include "sdk/commands/sensor/KDRSensorInfraredLightCommands.h"
#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"
#include "sdk/commands/system/KDRApiAndShellCommands.h"
#include "sdk/commands/system/KDRConnectionCommands.h"
#include "sdk/commands/system/KDRFactoryTestCommands.h"
#include "sdk/commands/system/KDRFirmwareCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/commands/system/KDRSystemModeCommands.h"
#include "sdk/controls/KDRAnimationControl.h"
#include "sdk/controls/KDRDriveControlV2.h"
#include "sdk/controls/KDRLedControlV2.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/core/KDRToyHasDriveControlProtocol.h"
#include "sdk/core/KDRToyHasLedControlProtocol.h"
#include "sdk/core/KDRToyHasMultiLedControlProtocol.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "sdk/streaming/KDRStreamingControl.h"
#include "sdk/toys/core/KDRToyModel.h"

#include <memory>
#include <utility>

// The rover's commands in the order they are created (ascending device, then command id). The
// rover has two processors and every command goes to one of them: 17 (system information, power,
// system mode, connection, LEDs and the LED matrix, light and colour sensing, firmware) or 18
// (motors and driving, locator, gyroscope and magnetometer, infrared, motor current and
// temperature, collision detection). Where both processors answer a command the caller names the
// processor. The console text and the streamed services may come from either processor, which is
// why the rover lists those two messages in the form with the caller's target.
#define KDR_KULDAR_QVX_TOY_COMMANDS(X)                                                                                \
    X(Caller, ApiAndShell, Ping, ping, Response, pingWithData)                                                        \
    X(Caller, ApiAndShell, GetApiProtocolVersion, getApiProtocolVersion, Response, getApiProtocolVersionWithTarget)   \
    X(Caller, ApiAndShell, SendCommandToShell, sendCommandToShell, Response,                                          \
        sendCommandToShellWithShellCommandString)                                                                     \
    X(NotifyWithTarget, ApiAndShell, SendStringToConsole, sendStringToConsole, Async, _)                              \
    X(Caller, ApiAndShell, GetSupportedDids, getSupportedDids, Response, getSupportedDidsWithTarget)                  \
    X(Caller, ApiAndShell, GetSupportedCids, getSupportedCids, Response, getSupportedCidsWithDid)                     \
    X(Caller, SystemInfo, GetMainAppVersion, getMainAppVersion, Response, getMainAppVersionWithTarget)                \
    X(Caller, SystemInfo, GetBootloaderVersion, getBootloaderVersion, Response, getBootloaderVersionWithTarget)       \
    X(Fixed17, SystemInfo, GetBoardRevision, getBoardRevision, Response, getBoardRevision)                            \
    X(Fixed17, SystemInfo, GetMacAddress, getMacAddress, Response, getMacAddress)                                     \
    X(Fixed17, SystemInfo, GetStatsId, getStatsId, Response, getStatsId)                                              \
    X(Caller, SystemInfo, GetProcessorName, getProcessorName, Response, getProcessorNameWithTarget)                   \
    X(Fixed17, SystemInfo, GetBootReason, getBootReason, Response, getBootReason)                                     \
    X(Fixed17, SystemInfo, GetLastErrorInfo, getLastErrorInfo, Response, getLastErrorInfo)                            \
    X(Fixed17, SystemInfo, WriteConfigBlock, writeConfigBlock, Response, writeConfigBlock)                            \
    X(Fixed17, SystemInfo, GetConfigBlock, getConfigBlock, Response, getConfigBlock)                                  \
    X(Fixed17, SystemInfo, SetConfigBlock, setConfigBlock, Response, setConfigBlockWithMetaDataVersion)               \
    X(Fixed17, SystemInfo, EraseConfigBlock, eraseConfigBlock, Response, eraseConfigBlockWithMagicSafetyNumber)       \
    X(Caller, SystemInfo, GetSwdLockingStatus, getSwdLockingStatus, Response, getSwdLockingStatusWithTarget)          \
    X(Fixed17, SystemInfo, GetManufacturingDate, getManufacturingDate, Response, getManufacturingDate)                \
    X(Fixed17, SystemInfo, GetSku, getSku, Response, getSku)                                                          \
    X(Fixed17, SystemInfo, GetCoreUpTimeInMilliseconds, getCoreUpTimeInMilliseconds, Response,                        \
        getCoreUpTimeInMilliseconds)                                                                                  \
    X(Caller, SystemInfo, GetEventLogStatus, getEventLogStatus, Response, getEventLogStatusWithTarget)                \
    X(Caller, SystemInfo, GetEventLogData, getEventLogData, Response, getEventLogDataWithOffset)                      \
    X(Caller, SystemInfo, ClearEventLog, clearEventLog, Response, clearEventLogWithTarget)                            \
    X(Fixed17, SystemInfo, EnableSosMessageNotify, enableSosMessageNotify, Response,                                  \
        enableSosMessageNotifyWithIsEnabled)                                                                          \
    X(Notify, SystemInfo, SosMessageNotify, sosMessageNotify, Async, _)                                               \
    X(Fixed17, SystemInfo, GetSosMessage, getSosMessage, Response, getSosMessage)                                     \
    X(Fixed17, SystemInfo, ClearSosMessage, clearSosMessage, Response, clearSosMessage)                               \
    X(Fixed17, SystemMode, GetOutOfBoxState, getOutOfBoxState, Response, getOutOfBoxState)                            \
    X(Fixed17, SystemMode, EnableOutOfBoxState, enableOutOfBoxState, Response, enableOutOfBoxStateWithIsEnabled)      \
    X(Fixed17, Power, EnterDeepSleep, enterDeepSleep, Response, enterDeepSleepWithSecondsUntilDeepSleep)              \
    X(Fixed17, Power, Sleep, sleep, Response, sleep)                                                                  \
    X(Fixed17, Power, ForceBatteryRefresh, forceBatteryRefresh, Response, forceBatteryRefresh)                        \
    X(Fixed17, Power, Wake, wake, Response, wake)                                                                     \
    X(Fixed17, Power, GetBatteryPercentage, getBatteryPercentage, Response, getBatteryPercentage)                     \
    X(Fixed17, Power, GetBatteryVoltageState, getBatteryVoltageState, Response, getBatteryVoltageState)               \
    X(Notify, Power, WillSleepNotify, willSleepNotify, Async, _)                                                      \
    X(Notify, Power, DidSleepNotify, didSleepNotify, Async, _)                                                        \
    X(Fixed17, Power, EnableBatteryVoltageStateChangeNotify, enableBatteryVoltageStateChangeNotify, Response,         \
        enableBatteryVoltageStateChangeNotifyWithIsEnabled)                                                           \
    X(Notify, Power, BatteryVoltageStateChangeNotify, batteryVoltageStateChangeNotify, Async, _)                      \
    X(Fixed17, Power, GetBatteryVoltageInVolts, getBatteryVoltageInVolts, Response,                                   \
        getBatteryVoltageInVoltsWithReadingType)                                                                      \
    X(Fixed17, Power, GetBatteryVoltageStateThresholds, getBatteryVoltageStateThresholds, Response,                   \
        getBatteryVoltageStateThresholds)                                                                             \
    X(Fixed17, Power, GetCurrentSenseAmplifierCurrent, getCurrentSenseAmplifierCurrent, Response,                     \
        getCurrentSenseAmplifierCurrentWithAmplifierId)                                                               \
    X(Fixed17, Power, GetEfuseFaultStatus, getEfuseFaultStatus, Response, getEfuseFaultStatusWithEfuseId)             \
    X(Notify, Power, EfuseFaultOccurredNotify, efuseFaultOccurredNotify, Async, _)                                    \
    X(Fixed17, Power, EnableEfuse, enableEfuse, Response, enableEfuseWithEfuseId)                                     \
    X(Fixed18, Drive, SetRawMotors, setRawMotors, Response, setRawMotorsWithLeftMode)                                 \
    X(Fixed18, Drive, ResetYaw, resetYaw, Response, resetYaw)                                                         \
    X(Fixed18, Drive, DriveWithHeading, driveWithHeading, Response, driveWithHeadingWithSpeed)                        \
    X(Fixed18, Drive, SetDefaultControlSystemForType, setDefaultControlSystemForType, Response,                       \
        setDefaultControlSystemForTypeWithControlSystemType)                                                          \
    X(Fixed18, Drive, SetComponentParameters, setComponentParameters, Response,                                       \
        setComponentParametersWithControllerId)                                                                       \
    X(Fixed18, Drive, GetComponentParameters, getComponentParameters, Response,                                       \
        getComponentParametersWithControllerId)                                                                       \
    X(Fixed18, Drive, SetCustomControlSystemTimeout, setCustomControlSystemTimeout, Response,                         \
        setCustomControlSystemTimeoutWithCommandTimeout)                                                              \
    X(Fixed18, Drive, EnableMotorStallNotify, enableMotorStallNotify, Response, enableMotorStallNotifyWithIsEnabled)  \
    X(Notify, Drive, MotorStallNotify, motorStallNotify, Async, _)                                                    \
    X(Fixed18, Drive, EnableMotorFaultNotify, enableMotorFaultNotify, Response, enableMotorFaultNotifyWithIsEnabled)  \
    X(Notify, Drive, MotorFaultNotify, motorFaultNotify, Async, _)                                                    \
    X(Fixed18, Drive, GetMotorFaultState, getMotorFaultState, Response, getMotorFaultState)                           \
    X(Fixed18, Drive, DriveTankNormalized, driveTankNormalized, Response, driveTankNormalizedWithLeftVelocity)        \
    X(Fixed18, Drive, DriveRcNormalized, driveRcNormalized, Response, driveRcNormalizedWithYawAngularVelocity)        \
    X(Fixed18, Drive, DriveToPositionNormalized, driveToPositionNormalized, Response,                                 \
        driveToPositionNormalizedWithYawAngle)                                                                        \
    X(Notify, Drive, XyPositionDriveResultNotify, xyPositionDriveResultNotify, Async, _)                              \
    X(Fixed18, Drive, SetDriveTargetSlewParameters, setDriveTargetSlewParameters, Response,                           \
        setDriveTargetSlewParametersWithA)                                                                            \
    X(Fixed18, Drive, GetDriveTargetSlewParameters, getDriveTargetSlewParameters, Response,                           \
        getDriveTargetSlewParameters)                                                                                 \
    X(Fixed18, Drive, StopWithCustomDeceleration, stopWithCustomDeceleration, Response,                               \
        stopWithCustomDecelerationWithDecelerationRate)                                                               \
    X(Notify, Drive, RobotHasStoppedNotify, robotHasStoppedNotify, Async, _)                                          \
    X(Fixed18, Drive, StopWithDefaultDeceleration, stopWithDefaultDeceleration, Response,                             \
        stopWithDefaultDeceleration)                                                                                  \
    X(Fixed18, Drive, GetActiveControlSystemId, getActiveControlSystemId, Response, getActiveControlSystemId)         \
    X(Fixed18, Drive, DriveDistanceAtYawNormalized, driveDistanceAtYawNormalized, Response,                           \
        driveDistanceAtYawNormalizedWithYaw)                                                                          \
    X(Fixed18, Drive, DriveTimeAtYawNormalized, driveTimeAtYawNormalized, Response, driveTimeAtYawNormalizedWithYaw)  \
    X(Notify, Drive, ReachedEndDriveForTimeAsync, reachedEndDriveForTimeAsync, Async, _)                              \
    X(Notify, Drive, ReachedEndDriveToDistanceAsync, reachedEndDriveToDistanceAsync, Async, _)                        \
    X(Fixed18, Sensor, EnableGyroMaxNotify, enableGyroMaxNotify, Response, enableGyroMaxNotifyWithIsEnabled)          \
    X(Notify, Sensor, GyroMaxNotify, gyroMaxNotify, Async, _)                                                         \
    X(Fixed18, Sensor, ResetLocatorXAndY, resetLocatorXAndY, Response, resetLocatorXAndY)                             \
    X(Fixed18, Sensor, SetLocatorFlags, setLocatorFlags, Response, setLocatorFlagsWithFlags)                          \
    X(Fixed18, Sensor, GetBotToBotInfraredReadings, getBotToBotInfraredReadings, Response,                            \
        getBotToBotInfraredReadings)                                                                                  \
    X(Fixed17, Sensor, GetRgbcSensorValues, getRgbcSensorValues, Response, getRgbcSensorValues)                       \
    X(Fixed18, Sensor, MagnetometerCalibrateToNorth, magnetometerCalibrateToNorth, Response,                          \
        magnetometerCalibrateToNorth)                                                                                 \
    X(Notify, Sensor, MagnetometerNorthYawNotify, magnetometerNorthYawNotify, Async, _)                               \
    X(Fixed18, Sensor, StartRobotToRobotInfraredBroadcasting, startRobotToRobotInfraredBroadcasting, Response,        \
        startRobotToRobotInfraredBroadcastingWithFarCode)                                                             \
    X(Fixed18, Sensor, StartRobotToRobotInfraredFollowing, startRobotToRobotInfraredFollowing, Response,              \
        startRobotToRobotInfraredFollowingWithFarCode)                                                                \
    X(Fixed18, Sensor, StopRobotToRobotInfraredBroadcasting, stopRobotToRobotInfraredBroadcasting, Response,          \
        stopRobotToRobotInfraredBroadcasting)                                                                         \
    X(Notify, Sensor, RobotToRobotInfraredMessageReceivedNotify, robotToRobotInfraredMessageReceivedNotify, Async, _) \
    X(Fixed17, Sensor, GetAmbientLightSensorValue, getAmbientLightSensorValue, Response, getAmbientLightSensorValue)  \
    X(Fixed18, Sensor, StopRobotToRobotInfraredFollowing, stopRobotToRobotInfraredFollowing, Response,                \
        stopRobotToRobotInfraredFollowing)                                                                            \
    X(Fixed18, Sensor, StartRobotToRobotInfraredEvading, startRobotToRobotInfraredEvading, Response,                  \
        startRobotToRobotInfraredEvadingWithFarCode)                                                                  \
    X(Fixed18, Sensor, StopRobotToRobotInfraredEvading, stopRobotToRobotInfraredEvading, Response,                    \
        stopRobotToRobotInfraredEvading)                                                                              \
    X(Fixed17, Sensor, EnableColorDetectionNotify, enableColorDetectionNotify, Response,                              \
        enableColorDetectionNotifyWithIsEnabled)                                                                      \
    X(Notify, Sensor, ColorDetectionNotify, colorDetectionNotify, Async, _)                                           \
    X(Fixed17, Sensor, GetCurrentDetectedColorReading, getCurrentDetectedColorReading, Response,                      \
        getCurrentDetectedColorReading)                                                                               \
    X(Fixed17, Sensor, EnableColorDetection, enableColorDetection, Response, enableColorDetectionWithIsEnabled)       \
    X(Caller, Sensor, ConfigureStreamingService, configureStreamingService, Response,                                 \
        configureStreamingServiceWithToken)                                                                           \
    X(Caller, Sensor, StartStreamingService, startStreamingService, Response, startStreamingServiceWithPeriod)        \
    X(Caller, Sensor, StopStreamingService, stopStreamingService, Response, stopStreamingServiceWithTarget)           \
    X(Caller, Sensor, ClearStreamingService, clearStreamingService, Response, clearStreamingServiceWithTarget)        \
    X(NotifyWithTarget, Sensor, StreamingServiceDataNotify, streamingServiceDataNotify, Async, _)                     \
    X(Fixed18, Sensor, EnableRobotInfraredMessageNotify, enableRobotInfraredMessageNotify, Response,                  \
        enableRobotInfraredMessageNotifyWithIsEnabled)                                                                \
    X(Fixed18, Sensor, SendInfraredMessage, sendInfraredMessage, Response, sendInfraredMessageWithInfraredCode)       \
    X(Notify, Sensor, MotorCurrentNotify, motorCurrentNotify, Async, _)                                               \
    X(Fixed18, Sensor, EnableMotorCurrentNotify, enableMotorCurrentNotify, Response,                                  \
        enableMotorCurrentNotifyWithIsEnabled)                                                                        \
    X(Fixed18, Sensor, GetMotorTemperature, getMotorTemperature, Response, getMotorTemperatureWithMotorIndex)         \
    X(Fixed18, Sensor, ConfigureSensitivityBasedCollisionDetection, configureSensitivityBasedCollisionDetection,      \
        Response, configureSensitivityBasedCollisionDetectionWithSensitivity)                                         \
    X(Fixed18, Sensor, EnableSensitivityBasedCollisionDetectionNotify,                                                \
        enableSensitivityBasedCollisionDetectionNotify, Response,                                                     \
        enableSensitivityBasedCollisionDetectionNotifyWithIsEnabled)                                                  \
    X(Notify, Sensor, SensitivityBasedCollisionDetectedNotify, sensitivityBasedCollisionDetectedNotify, Async, _)     \
    X(Fixed18, Sensor, GetMotorThermalProtectionStatus, getMotorThermalProtectionStatus, Response,                    \
        getMotorThermalProtectionStatus)                                                                              \
    X(Fixed18, Sensor, EnableMotorThermalProtectionStatusNotify, enableMotorThermalProtectionStatusNotify, Response,  \
        enableMotorThermalProtectionStatusNotifyWithIsEnabled)                                                        \
    X(Notify, Sensor, MotorThermalProtectionStatusNotify, motorThermalProtectionStatusNotify, Async, _)               \
    X(Fixed17, Connection, SetBluetoothName, setBluetoothName, Response, setBluetoothNameWithName)                    \
    X(Fixed17, Connection, GetBluetoothName, getBluetoothName, Response, getBluetoothName)                            \
    X(Fixed17, Connection, GetBluetoothAdvertisingName, getBluetoothAdvertisingName, Response,                        \
        getBluetoothAdvertisingName)                                                                                  \
    X(Fixed17, Io, SetAllLedsWith32BitMask, setAllLedsWith32BitMask, Response, setAllLedsWith32BitMaskWithLedGroup)   \
    X(Fixed17, Io, SetCompressedFramePlayerOneColor, setCompressedFramePlayerOneColor, Response,                      \
        setCompressedFramePlayerOneColorWithRed)                                                                      \
    X(Fixed17, Io, SaveCompressedFramePlayerAnimation, saveCompressedFramePlayerAnimation, Response,                  \
        saveCompressedFramePlayerAnimationWithAnimationIndex)                                                         \
    X(Fixed17, Io, PlayCompressedFramePlayerAnimation, playCompressedFramePlayerAnimation, Response,                  \
        playCompressedFramePlayerAnimationWithAnimationIndex)                                                         \
    X(Fixed17, Io, PlayCompressedFramePlayerFrame, playCompressedFramePlayerFrame, Response,                          \
        playCompressedFramePlayerFrameWithFrameIndex)                                                                 \
    X(Fixed17, Io, GetCompressedFramePlayerListOfFrames, getCompressedFramePlayerListOfFrames, Response,              \
        getCompressedFramePlayerListOfFrames)                                                                         \
    X(Fixed17, Io, DeleteAllCompressedFramePlayerAnimationsAndFrames,                                                 \
        deleteAllCompressedFramePlayerAnimationsAndFrames, Response,                                                  \
        deleteAllCompressedFramePlayerAnimationsAndFrames)                                                            \
    X(Fixed17, Io, PauseCompressedFramePlayerAnimation, pauseCompressedFramePlayerAnimation, Response,                \
        pauseCompressedFramePlayerAnimation)                                                                          \
    X(Fixed17, Io, ResumeCompressedFramePlayerAnimation, resumeCompressedFramePlayerAnimation, Response,              \
        resumeCompressedFramePlayerAnimation)                                                                         \
    X(Fixed17, Io, ResetCompressedFramePlayerAnimation, resetCompressedFramePlayerAnimation, Response,                \
        resetCompressedFramePlayerAnimation)                                                                          \
    X(Notify, Io, CompressedFramePlayerAnimationCompleteNotify, compressedFramePlayerAnimationCompleteNotify, Async,  \
        _)                                                                                                            \
    X(Fixed17, Io, AssignCompressedFramePlayerFramesToAnimation, assignCompressedFramePlayerFramesToAnimation,        \
        Response, assignCompressedFramePlayerFramesToAnimationWithAnimationIndex)                                     \
    X(Fixed17, Io, SaveCompressedFramePlayerAnimationWithoutFrames, saveCompressedFramePlayerAnimationWithoutFrames,  \
        Response, saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex)                                  \
    X(Fixed17, Io, PlayCompressedFramePlayerAnimationWithLoopOption,                                                  \
        playCompressedFramePlayerAnimationWithLoopOption, Response,                                                   \
        playCompressedFramePlayerAnimationWithLoopOptionWithAnimationIndex)                                           \
    X(Fixed17, Io, GetActiveColorPalette, getActiveColorPalette, Response, getActiveColorPalette)                     \
    X(Fixed17, Io, SetActiveColorPalette, setActiveColorPalette, Response, setActiveColorPaletteWithRgbIndexBytes)    \
    X(Fixed17, Io, GetColorIdentificationReport, getColorIdentificationReport, Response,                              \
        getColorIdentificationReportWithRed)                                                                          \
    X(Fixed17, Io, LoadColorPalette, loadColorPalette, Response, loadColorPaletteWithPaletteIndex)                    \
    X(Fixed17, Io, SaveColorPalette, saveColorPalette, Response, saveColorPaletteWithPaletteIndex)                    \
    X(Fixed17, Io, GetCompressedFramePlayerFrameInfoType, getCompressedFramePlayerFrameInfoType, Response,            \
        getCompressedFramePlayerFrameInfoType)                                                                        \
    X(Fixed17, Io, SaveCompressedFramePlayer16BitFrame, saveCompressedFramePlayer16BitFrame, Response,                \
        saveCompressedFramePlayer16BitFrameWithFrameIndex)                                                            \
    X(Fixed17, Io, ReleaseLedRequests, releaseLedRequests, Response, releaseLedRequests)                              \
    X(Caller, Firmware, GetCurrentApplicationId, getCurrentApplicationId, Response,                                   \
        getCurrentApplicationIdWithTarget)                                                                            \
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
    X(Caller, FactoryTest, GetFactoryModeChallenge, getFactoryModeChallenge, Response,                                \
        getFactoryModeChallengeWithTarget)                                                                            \
    X(Caller, FactoryTest, EnterFactoryMode, enterFactoryMode, Response, enterFactoryModeWithSecurityResponse)        \
    X(Caller, FactoryTest, ExitFactoryMode, exitFactoryMode, Response, exitFactoryModeWithTarget)                     \
    X(Caller, FactoryTest, GetChassisId, getChassisId, Response, getChassisIdWithTarget)                              \
    X(Fixed17, FactoryTest, EnableExtendedLifeTest, enableExtendedLifeTest, Response,                                 \
        enableExtendedLifeTestWithIsEnabled)                                                                          \
    X(Caller, FactoryTest, GetFactoryModeStatus, getFactoryModeStatus, Response, getFactoryModeStatusWithTarget)

// The rover, toy type 15. Callers that meet a toy of this class treat it as a two-processor robot.
// Its sensors stream by services, which the streaming control builds from the toy type.
class KDRKuldarQVXToy : public KDRToy,
                        public KDRToyHasLedControlProtocol,
                        public KDRToyHasDriveControlProtocol,
                        public KDRToyHasMultiLedControlProtocol,
                        public KDRToyHasAnimationControlProtocol,
                        public KDRToyHasSensorControlProtocol {
public:
    using KDRToy::KDRToy;
    // The table is passed by name: a function-like macro without parentheses is not expanded, so
    // the receiving macro can apply its own X to every row. A row gives target form, command
    // family, type name, member name, reply kind and a last name. For example, DriveWithHeading is
    // Fixed18, Drive and Response, while GyroMaxNotify is Notify, Sensor and Async with _ last.
    // Request rows use Response and notification rows use Async. Each row but the last needs its
    // trailing backslash, and a // comment between rows would swallow the rows after it, since
    // lines are joined before comments are removed.
    KDR_TOY_MODEL_COMMANDS(KDR_KULDAR_QVX_TOY_COMMANDS)

    // The LED control serves both LED protocols.
    std::shared_ptr<KDRLedControlProtocol> getLedControl() override { return ledControl_; }
    // Returns the same object as getLedControl, seen through the other interface. Both conversions
    // are implicit, so they compile only while KDRLedControlV2 derives publicly from both
    // protocols. The two results share one reference count, and a change made through one is a
    // change to the control behind the other. The raw addresses of the two interface pointers may
    // differ, so compare ownership rather than addresses to tell whether they belong to the same
    // control.
    std::shared_ptr<KDRMultiLedControlProtocol> getMultiLedControl() override { return ledControl_; }
    // The returned pointer is a new shared owner, converted from the concrete type to the
    // protocol. A caller that keeps it keeps that control alive even after setDriveControl
    // installs another one, but it then holds a control this toy no longer hands out. Ask again
    // after a replacement instead of caching the result. An empty member converts to an empty
    // result, so a call made before initialisation returns null and does not fail.
    std::shared_ptr<KDRDriveControlProtocol> getDriveControl() override { return driveControl_; }
    // The conversion from KDRAnimationControl to its protocol happens in this inline body, so the
    // compiler must see the full class and its base here. That is why the header includes the
    // control's own header; a forward declaration would be enough for the member but not for this
    // return.
    std::shared_ptr<KDRAnimationControlProtocol> getAnimationControl() override { return animationControl_; }
    // Callers that know only the protocol receive the streaming implementation here. It is the
    // last control initInternal assigns, so during initialisation this getter can still return
    // null while the LED, drive and animation getters already return their controls. Code that
    // runs inside the creation of the streaming control must therefore not expect to find that
    // control through the toy.
    std::shared_ptr<KDRSensorControlProtocol> getSensorControl() override { return sensorControl_; }

    // Returns a reference to the member itself, so no reference count changes and the caller gets
    // the concrete V2 type without a cast. The reference follows the slot: after setLedControl it
    // reads the new control, and it dangles once the toy is destroyed. Copy the pointer to hold on
    // to one particular control. The const covers the pointer and not the control, so even a const
    // toy gives access to a modifiable control.
    const std::shared_ptr<KDRLedControlV2>& ledControl() const { return ledControl_; }
    // Replaces the control behind getLedControl, getMultiLedControl and ledControl in one step, so
    // the two LED protocols cannot end up on different objects. The pointer is taken by value and
    // moved into the member: a caller that passes its own variable as sole owner raises the count
    // from 1 to 2 for the parameter, and the move leaves it at 2. The previous control is released
    // here and destroyed if the toy was its last owner.
    void setLedControl(std::shared_ptr<KDRLedControlV2> control) { ledControl_ = std::move(control); }
    // Use this accessor when code needs members of KDRDriveControlV2 that the drive protocol does
    // not offer; getDriveControl returns the same object narrowed to the protocol. As a plain
    // reference to the member, it can refer to an empty pointer, so test it before dereferencing
    // if the toy may not be initialised yet.
    const std::shared_ptr<KDRDriveControlV2>& driveControl() const { return driveControl_; }
    // Only the pointer changes. Nothing here ties the new control to this toy, whereas
    // initInternal passes the toy to initWithToy when it builds one, so a replacement should have
    // been made for this same toy before it is handed over. Passing an empty pointer is accepted
    // and makes getDriveControl return null from then on.
    void setDriveControl(std::shared_ptr<KDRDriveControlV2> control) { driveControl_ = std::move(control); }
    // The result is bound to the slot and not to the control now in it. Writing "const auto& c =
    // toy.animationControl()" and then calling setAnimationControl changes what c points to, while
    // "auto c = toy.animationControl()" makes a copy that keeps the earlier control alive.
    const std::shared_ptr<KDRAnimationControl>& animationControl() const { return animationControl_; }
    // Call this after initialisation if the replacement is to last: initInternal assigns all four
    // members unconditionally, so a control set earlier is dropped when it runs. The assignment
    // takes no lock, so a caller that replaces a control while another thread reads the same
    // member has to arrange the ordering itself.
    void setAnimationControl(std::shared_ptr<KDRAnimationControl> control) { animationControl_ = std::move(control); }
    // Gives the streaming control in its concrete type, for work that goes beyond the general
    // sensor protocol returned by getSensorControl. Both read the same member, so mixing the two
    // accessors still reaches a single control, with no second set of streaming state.
    const std::shared_ptr<KDRStreamingControl>& sensorControl() const { return sensorControl_; }
    // The setter just swaps the pointer; it neither starts nor stops streaming itself. The
    // subscriptions to streaming answers and data are made while a streaming control is being
    // created, so a replacement arrives with whatever it set up then. The old control also
    // survives this call if another owner still holds it, for example a caller that kept the
    // result of getSensorControl.
    void setSensorControl(std::shared_ptr<KDRStreamingControl> control) { sensorControl_ = std::move(control); }

protected:
    // Runs the setup that a constructor cannot do. It calls shared_from_this, which needs a
    // shared_ptr to own the toy already, and a virtual call made from a base constructor would not
    // reach this override. The commands come first, then LED, drive, animation and sensor
    // controls, each given the same shared pointer to the toy. If one step throws, the members
    // assigned before it stay set and the later ones keep their previous value, which is null on a
    // first run. Running it again replaces all four controls, while callers holding earlier ones
    // keep those.
    void initInternal() override;

private:
    // The inherited constructors do not mention this member, so it starts as an empty pointer,
    // like the three below it. It is stored as the concrete type and not as one of the protocols
    // because a single slot has to convert to both LED interfaces; storing either protocol would
    // force a cast to reach the other.
    std::shared_ptr<KDRLedControlV2> ledControl_;
    // These four members are declared in the order initInternal fills them, and C++ destroys
    // members in reverse, so the toy lets go of the sensor control first, then animation, drive
    // and LED. Keep the two orders in step when adding a control, so that one made later, which
    // may rely on earlier ones, is still released before them. The base class parts of the toy are
    // destroyed after all of these.
    std::shared_ptr<KDRDriveControlV2> driveControl_;
    // The toy is one owner among possibly several, since getAnimationControl gives out shared
    // ownership. Destroying the toy therefore releases this pointer but ends the control only when
    // no caller still holds a copy, so a control can outlive the toy it was made for.
    std::shared_ptr<KDRAnimationControl> animationControl_;
    // Ownership runs from the toy to its controls. Each control receives a shared pointer to the
    // toy when it is made, and if one kept that pointer as a shared owner, the toy and the control
    // would hold each other and neither count would reach zero. A control added here should keep
    // at most a weak reference to the toy. This member is declared after the command macro, so it
    // is also released before any data members that macro adds to the class.
    std::shared_ptr<KDRStreamingControl> sensorControl_;
};
