/*
 * Holds the command list of the two robots as one macro, which declares nothing until it is
 * expanded with a macro of the user's own, and declares the function that supplies their sensor
 * table. A row added, changed or removed here therefore reaches every expansion of the list, for
 * both robots at once. The command headers are included along with it, so that code expanding the
 * list has the command groups at hand. Anything that only one of the two robots can do does not
 * belong in this list.
 */
#pragma once

// What the two dome-head robots, the M4-K4 and the M4-P7, have in common: the same commands and
// the same sensors. Both robots have one processor, so every command goes to the default target
// and no twin with the caller's target is offered.
#include "sdk/commands/animatronic/KDRAnimatronicCommands.h"
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"
#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"
#include "sdk/commands/system/KDRApiAndShellCommands.h"
#include "sdk/commands/system/KDRConnectionCommands.h"
#include "sdk/commands/system/KDRFactoryTestCommands.h"
#include "sdk/commands/system/KDRFirmwareCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/sensors/KDRSensorGroup.h"
#include "sdk/toys/core/KDRToyModel.h"

// X takes six arguments: kind, command group, command name, the same name with a small first
// letter, Response or Async, and a method name. Notify rows are all Async and have _ for a method,
// so X must not build a method from it. Async alone doesn't mark a notification: PlayAudioFile is
// Default, Async and has a method. Nor does the name: EnableGyroMaxNotify is a Default command,
// GyroMaxNotify the Notify row. Rows have no separators, so X supplies its own. Each line but the
// last needs its backslash, and a // comment between rows would swallow the rest.
#define KDR_DOME_HEAD_TOY_COMMANDS(X)                                                                      \
    X(Default, ApiAndShell, Ping, ping, Response, pingWithData)                                             \
    X(Default, ApiAndShell, GetApiProtocolVersion, getApiProtocolVersion, Response, getApiProtocolVersion)  \
    X(Default, ApiAndShell, SendCommandToShell, sendCommandToShell, Response,                               \
      sendCommandToShellWithShellCommandString)                                                             \
    X(Notify, ApiAndShell, SendStringToConsole, sendStringToConsole, Async, _)                              \
    X(Default, SystemInfo, GetMainAppVersion, getMainAppVersion, Response, getMainAppVersion)               \
    X(Default, SystemInfo, GetBootloaderVersion, getBootloaderVersion, Response, getBootloaderVersion)      \
    X(Default, SystemInfo, GetBoardRevision, getBoardRevision, Response, getBoardRevision)                  \
    X(Default, SystemInfo, GetMacAddress, getMacAddress, Response, getMacAddress)                           \
    X(Default, SystemInfo, GetStatsId, getStatsId, Response, getStatsId)                                    \
    X(Default, SystemInfo, GetSecondaryMainAppVersion, getSecondaryMainAppVersion, Response,                \
      getSecondaryMainAppVersion)                                                                           \
    X(Notify, SystemInfo, GetSecondaryMainAppVersionNotify, getSecondaryMainAppVersionNotify, Async, _)     \
    X(Default, SystemInfo, GetProcessorName, getProcessorName, Response, getProcessorName)                  \
    X(Default, SystemInfo, GetSecondaryMcuBootloaderVersion, getSecondaryMcuBootloaderVersion, Response,    \
      getSecondaryMcuBootloaderVersion)                                                                     \
    X(Notify, SystemInfo, GetSecondaryMcuBootloaderVersionNotify, getSecondaryMcuBootloaderVersionNotify,   \
      Async, _)                                                                                             \
    X(Default, SystemInfo, GetThreeCharacterSku, getThreeCharacterSku, Response, getThreeCharacterSku)      \
    X(Default, Power, EnterDeepSleep, enterDeepSleep, Response, enterDeepSleepWithSecondsUntilDeepSleep)    \
    X(Default, Power, Sleep, sleep, Response, sleep)                                                        \
    X(Default, Power, GetBatteryVoltage, getBatteryVoltage, Response, getBatteryVoltage)                    \
    X(Default, Power, GetBatteryState, getBatteryState, Response, getBatteryState)                          \
    X(Default, Power, EnableBatteryStateChangedNotify, enableBatteryStateChangedNotify, Response,           \
      enableBatteryStateChangedNotifyWithIsEnabled)                                                         \
    X(Notify, Power, BatteryStateChangedNotify, batteryStateChangedNotify, Async, _)                        \
    X(Default, Power, Wake, wake, Response, wake)                                                           \
    X(Default, Power, GetBatteryVoltageState, getBatteryVoltageState, Response, getBatteryVoltageState)     \
    X(Notify, Power, WillSleepNotify, willSleepNotify, Async, _)                                            \
    X(Notify, Power, DidSleepNotify, didSleepNotify, Async, _)                                              \
    X(Default, Power, EnableBatteryVoltageStateChangeNotify, enableBatteryVoltageStateChangeNotify,         \
      Response, enableBatteryVoltageStateChangeNotifyWithIsEnabled)                                         \
    X(Notify, Power, BatteryVoltageStateChangeNotify, batteryVoltageStateChangeNotify, Async, _)            \
    X(Default, Drive, SetRawMotors, setRawMotors, Response, setRawMotorsWithLeftMode)                       \
    X(Default, Drive, ResetYaw, resetYaw, Response, resetYaw)                                               \
    X(Default, Drive, DriveWithHeading, driveWithHeading, Response, driveWithHeadingWithSpeed)              \
    X(Default, Drive, GenericRawMotor, genericRawMotor, Response, genericRawMotorWithIndex)                  \
    X(Default, Drive, SetStabilization, setStabilization, Response, setStabilizationWithIndex)              \
    X(Default, Animatronic, PlayAnimation, playAnimation, Response, playAnimationWithAnimationIndex)         \
    X(Default, Animatronic, PerformLegAction, performLegAction, Response, performLegActionWithActionId)      \
    X(Default, Animatronic, SetHeadPosition, setHeadPosition, Response, setHeadPositionWithHeadPosition)    \
    X(Notify, Animatronic, PlayAnimationCompleteNotify, playAnimationCompleteNotify, Async, _)               \
    X(Default, Animatronic, GetHeadPosition, getHeadPosition, Response, getHeadPosition)                    \
    X(Default, Animatronic, SetLegPosition, setLegPosition, Response, setLegPositionWithLegPosition)         \
    X(Default, Animatronic, GetLegPosition, getLegPosition, Response, getLegPosition)                       \
    X(Default, Animatronic, GetLegAction, getLegAction, Response, getLegAction)                             \
    X(Notify, Animatronic, LegActionCompleteNotify, legActionCompleteNotify, Async, _)                      \
    X(Default, Animatronic, EnableLegActionNotify, enableLegActionNotify, Response,                         \
      enableLegActionNotifyWithIsEnabled)                                                                   \
    X(Default, Animatronic, StopAnimation, stopAnimation, Response, stopAnimation)                          \
    X(Default, Animatronic, EnableIdleAnimations, enableIdleAnimations, Response,                           \
      enableIdleAnimationsWithIsEnabled)                                                                    \
    X(Default, Animatronic, EnableTrophyMode, enableTrophyMode, Response, enableTrophyModeWithIsEnabled)    \
    X(Default, Animatronic, GetTrophyModeEnabled, getTrophyModeEnabled, Response, getTrophyModeEnabled)     \
    X(Default, Animatronic, EnableHeadResetToZeroNotify, enableHeadResetToZeroNotify, Response,             \
      enableHeadResetToZeroNotifyWithIsEnabled)                                                             \
    X(Notify, Animatronic, HeadResetToZeroNotify, headResetToZeroNotify, Async, _)                          \
    X(Default, Sensor, SetSensorStreamingMask, setSensorStreamingMask, Response,                            \
      setSensorStreamingMaskWithInterval)                                                                   \
    X(Default, Sensor, GetSensorStreamingMask, getSensorStreamingMask, Response, getSensorStreamingMask)    \
    X(Notify, Sensor, SensorStreamingDataNotify, sensorStreamingDataNotify, Async, _)                       \
    X(Default, Sensor, SetExtendedSensorStreamingMask, setExtendedSensorStreamingMask, Response,            \
      setExtendedSensorStreamingMaskWithDataMask)                                                           \
    X(Default, Sensor, GetExtendedSensorStreamingMask, getExtendedSensorStreamingMask, Response,            \
      getExtendedSensorStreamingMask)                                                                       \
    X(Default, Sensor, EnableGyroMaxNotify, enableGyroMaxNotify, Response, enableGyroMaxNotifyWithIsEnabled) \
    X(Notify, Sensor, GyroMaxNotify, gyroMaxNotify, Async, _)                                               \
    X(Default, Sensor, ConfigureCollisionDetection, configureCollisionDetection, Response,                  \
      configureCollisionDetectionWithXThreshold)                                                            \
    X(Notify, Sensor, CollisionDetectedNotify, collisionDetectedNotify, Async, _)                           \
    X(Default, Sensor, ResetLocatorXAndY, resetLocatorXAndY, Response, resetLocatorXAndY)                   \
    X(Default, Sensor, SetLocatorFlags, setLocatorFlags, Response, setLocatorFlagsWithFlags)                \
    X(Default, Sensor, SetAccelerometerActivityThreshold, setAccelerometerActivityThreshold, Response,      \
      setAccelerometerActivityThresholdWithThreshold)                                                       \
    X(Default, Sensor, EnableAccelerometerActivityNotify, enableAccelerometerActivityNotify, Response,      \
      enableAccelerometerActivityNotifyWithIsEnabled)                                                       \
    X(Notify, Sensor, AccelerometerActivityNotify, accelerometerActivityNotify, Async, _)                   \
    X(Default, Sensor, SetGyroActivityThreshold, setGyroActivityThreshold, Response,                        \
      setGyroActivityThresholdWithThreshold)                                                                \
    X(Default, Sensor, EnableGyroActivityNotify, enableGyroActivityNotify, Response,                        \
      enableGyroActivityNotifyWithIsEnabled)                                                                \
    X(Notify, Sensor, GyroActivityNotify, gyroActivityNotify, Async, _)                                     \
    X(Default, Connection, SetBluetoothName, setBluetoothName, Response, setBluetoothNameWithName)          \
    X(Default, Connection, GetBluetoothName, getBluetoothName, Response, getBluetoothName)                  \
    X(Default, Io, PlayAudioFile, playAudioFile, Async, playAudioFileWithStartingSector)                    \
    X(Default, Io, SetAudioVolume, setAudioVolume, Response, setAudioVolumeWithAudioVolume)                 \
    X(Default, Io, GetAudioVolume, getAudioVolume, Response, getAudioVolume)                                \
    X(Default, Io, StopAllAudio, stopAllAudio, Response, stopAllAudio)                                      \
    X(Default, Io, SetAllLedsWith16BitMask, setAllLedsWith16BitMask, Response, setAllLedsWith16BitMaskWithLedGroup) \
    X(Default, Io, StartIdleLedAnimation, startIdleLedAnimation, Response, startIdleLedAnimation)           \
    X(Default, Firmware, GetPendingUpdateFlags, getPendingUpdateFlags, Response, getPendingUpdateFlags)     \
    X(Default, FactoryTest, GetFactoryModeChallenge, getFactoryModeChallenge, Response,                     \
      getFactoryModeChallenge)                                                                              \
    X(Default, FactoryTest, EnterFactoryMode, enterFactoryMode, Response, enterFactoryModeWithSecurityResponse) \
    X(Default, FactoryTest, ExitFactoryMode, exitFactoryMode, Response, exitFactoryMode)

// A fresh sensor table of the dome-head robots, for one toy's sensor control.
KDRSensorTable KDRDomeHeadSensorTable();
