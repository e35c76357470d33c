/*
 * Declares a toy whose command set is one macro table and whose lights, driving and sensors are
 * each handled by a control object. The table is handed to KDR_TOY_MODEL_COMMANDS inside the
 * class, so a command is added or dropped by editing its row. At initialisation the commands are
 * made first and the three controls after them, the sensor control also receiving the result of
 * sensorTable. Callers then reach a control through a protocol getter or, when they need the V2
 * type, through the plainly named accessor; both read the same field.
 */
#pragma once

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
#include "sdk/controls/KDRDriveControlV2.h"
#include "sdk/controls/KDRLedControlV2.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRToyHasDriveControlProtocol.h"
#include "sdk/core/KDRToyHasLedControlProtocol.h"
#include "sdk/core/KDRToyHasMultiLedControlProtocol.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "sdk/sensors/KDRSensorControlV2.h"
#include "sdk/sensors/KDRSensorGroup.h"
#include "sdk/toys/core/KDRToyModel.h"

#include <memory>
#include <utility>

// The droid is addressed as one unit: every command goes out to 255.
#define KDR_TX5D_TOY_COMMANDS(X)                                                                                       \
    X(Default, ApiAndShell, Ping, ping, Response, pingWithData)                                                        \
    X(Default, ApiAndShell, GetApiProtocolVersion, getApiProtocolVersion, Response, getApiProtocolVersion)             \
    X(Default, ApiAndShell, SendCommandToShell,                                                                        \
      sendCommandToShell, Response,                                                                                    \
      sendCommandToShellWithShellCommandString)                                                                        \
    X(Notify, ApiAndShell, SendStringToConsole, sendStringToConsole, Async, _)                                         \
    X(Default, SystemInfo, GetMainAppVersion, getMainAppVersion, Response, getMainAppVersion)                          \
    X(Default, SystemInfo, GetBootloaderVersion, getBootloaderVersion, Response, getBootloaderVersion)                 \
    X(Default, SystemInfo, GetBoardRevision, getBoardRevision, Response, getBoardRevision)                             \
    X(Default, SystemInfo, GetMacAddress, getMacAddress, Response, getMacAddress)                                      \
    X(Default, SystemInfo, GetStatsId, getStatsId, Response, getStatsId)                                               \
    X(Default, SystemInfo, GetSecondaryMainAppVersion,                                                                 \
      getSecondaryMainAppVersion, Response,                                                                            \
      getSecondaryMainAppVersion)                                                                                      \
    X(Notify, SystemInfo, GetSecondaryMainAppVersionNotify, getSecondaryMainAppVersionNotify, Async, _)                \
    X(Default, SystemInfo, GetProcessorName, getProcessorName, Response, getProcessorName)                             \
    X(Default, SystemInfo, GetSecondaryMcuBootloaderVersion,                                                           \
      getSecondaryMcuBootloaderVersion, Response,                                                                      \
      getSecondaryMcuBootloaderVersion)                                                                                \
    X(Notify, SystemInfo, GetSecondaryMcuBootloaderVersionNotify, getSecondaryMcuBootloaderVersionNotify, Async, _)    \
    X(Default, SystemInfo, GetThreeCharacterSku, getThreeCharacterSku, Response, getThreeCharacterSku)                 \
    X(Default, Power, EnterDeepSleep, enterDeepSleep, Response, enterDeepSleepWithSecondsUntilDeepSleep)               \
    X(Default, Power, Sleep, sleep, Response, sleep)                                                                   \
    X(Default, Power, GetBatteryVoltage, getBatteryVoltage, Response, getBatteryVoltage)                               \
    X(Default, Power, GetBatteryState, getBatteryState, Response, getBatteryState)                                     \
    X(Default, Power, EnableBatteryStateChangedNotify,                                                                 \
      enableBatteryStateChangedNotify, Response,                                                                       \
      enableBatteryStateChangedNotifyWithIsEnabled)                                                                    \
    X(Notify, Power, BatteryStateChangedNotify, batteryStateChangedNotify, Async, _)                                   \
    X(Default, Power, Wake, wake, Response, wake)                                                                      \
    X(Notify, Power, WillSleepNotify, willSleepNotify, Async, _)                                                       \
    X(Notify, Power, DidSleepNotify, didSleepNotify, Async, _)                                                         \
    X(Default, Power, EnableBatteryVoltageStateChangeNotify,                                                           \
      enableBatteryVoltageStateChangeNotify, Response,                                                                 \
      enableBatteryVoltageStateChangeNotifyWithIsEnabled)                                                              \
    X(Notify, Power, BatteryVoltageStateChangeNotify, batteryVoltageStateChangeNotify, Async, _)                       \
    X(Default, Drive, SetRawMotors, setRawMotors, Response, setRawMotorsWithLeftMode)                                  \
    X(Default, Drive, ResetYaw, resetYaw, Response, resetYaw)                                                          \
    X(Default, Drive, DriveWithHeading, driveWithHeading, Response, driveWithHeadingWithSpeed)                         \
    X(Default, Drive, SetStabilization, setStabilization, Response, setStabilizationWithIndex)                         \
    X(Default, Animatronic, PlayAnimation, playAnimation, Response, playAnimationWithAnimationIndex)                   \
    X(Notify, Animatronic, PlayAnimationCompleteNotify, playAnimationCompleteNotify, Async, _)                         \
    X(Default, Animatronic, StopAnimation, stopAnimation, Response, stopAnimation)                                     \
    X(Default, Animatronic, EnableIdleAnimations, enableIdleAnimations, Response, enableIdleAnimationsWithIsEnabled)   \
    X(Default, Animatronic, EnableTrophyMode, enableTrophyMode, Response, enableTrophyModeWithIsEnabled)               \
    X(Default, Animatronic, GetTrophyModeEnabled, getTrophyModeEnabled, Response, getTrophyModeEnabled)                \
    X(Default, Sensor, SetSensorStreamingMask, setSensorStreamingMask, Response, setSensorStreamingMaskWithInterval)   \
    X(Default, Sensor, GetSensorStreamingMask, getSensorStreamingMask, Response, getSensorStreamingMask)               \
    X(Notify, Sensor, SensorStreamingDataNotify, sensorStreamingDataNotify, Async, _)                                  \
    X(Default, Sensor, SetExtendedSensorStreamingMask,                                                                 \
      setExtendedSensorStreamingMask, Response,                                                                        \
      setExtendedSensorStreamingMaskWithDataMask)                                                                      \
    X(Default, Sensor, GetExtendedSensorStreamingMask,                                                                 \
      getExtendedSensorStreamingMask, Response,                                                                        \
      getExtendedSensorStreamingMask)                                                                                  \
    X(Default, Sensor, EnableGyroMaxNotify, enableGyroMaxNotify, Response, enableGyroMaxNotifyWithIsEnabled)           \
    X(Notify, Sensor, GyroMaxNotify, gyroMaxNotify, Async, _)                                                          \
    X(Default, Sensor, ConfigureCollisionDetection,                                                                    \
      configureCollisionDetection, Response,                                                                           \
      configureCollisionDetectionWithXThreshold)                                                                       \
    X(Notify, Sensor, CollisionDetectedNotify, collisionDetectedNotify, Async, _)                                      \
    X(Default, Sensor, ResetLocatorXAndY, resetLocatorXAndY, Response, resetLocatorXAndY)                              \
    X(Default, Sensor, SetLocatorFlags, setLocatorFlags, Response, setLocatorFlagsWithFlags)                           \
    X(Default, Sensor, SetAccelerometerActivityThreshold,                                                              \
      setAccelerometerActivityThreshold, Response,                                                                     \
      setAccelerometerActivityThresholdWithThreshold)                                                                  \
    X(Default, Sensor, EnableAccelerometerActivityNotify,                                                              \
      enableAccelerometerActivityNotify, Response,                                                                     \
      enableAccelerometerActivityNotifyWithIsEnabled)                                                                  \
    X(Notify, Sensor, AccelerometerActivityNotify, accelerometerActivityNotify, Async, _)                              \
    X(Default, Sensor, SetGyroActivityThreshold,                                                                       \
      setGyroActivityThreshold, Response,                                                                              \
      setGyroActivityThresholdWithThreshold)                                                                           \
    X(Default, Sensor, EnableGyroActivityNotify,                                                                       \
      enableGyroActivityNotify, Response,                                                                              \
      enableGyroActivityNotifyWithIsEnabled)                                                                           \
    X(Notify, Sensor, GyroActivityNotify, gyroActivityNotify, Async, _)                                                \
    X(Default, Connection, SetBluetoothName, setBluetoothName, Response, setBluetoothNameWithName)                     \
    X(Default, Connection, GetBluetoothName, getBluetoothName, Response, getBluetoothName)                             \
    X(Default, Io, PlayAudioFile, playAudioFile, Async, playAudioFileWithStartingSector)                               \
    X(Default, Io, SetAllLedsWith16BitMask, setAllLedsWith16BitMask, Response, setAllLedsWith16BitMaskWithLedGroup)    \
    X(Default, Io, StartIdleLedAnimation, startIdleLedAnimation, Response, startIdleLedAnimation)                      \
    X(Default, Firmware, GetPendingUpdateFlags, getPendingUpdateFlags, Response, getPendingUpdateFlags)                \
    X(Default, FactoryTest, GetFactoryModeChallenge, getFactoryModeChallenge, Response, getFactoryModeChallenge)       \
    X(Default, FactoryTest, EnterFactoryMode, enterFactoryMode, Response, enterFactoryModeWithSecurityResponse)        \
    X(Default, FactoryTest, GetChassisId, getChassisId, Response, getChassisId)

// The droid with animations and audio (toy type 8, names "JW-").
class KDRTX5DToy : public KDRToy,
                   public KDRToyHasLedControlProtocol,
                   public KDRToyHasDriveControlProtocol,
                   public KDRToyHasMultiLedControlProtocol,
                   public KDRToyHasSensorControlProtocol {
public:
    using KDRToy::KDRToy;
    // Passes the table above on, one X(...) row for each command. A row gives its kind, command
    // group, command name, method name, Response or Async, and a last name. Notify rows all have
    // Async and an underscore as the last name; Default rows have a real last name and Response,
    // except PlayAudioFile, which is Default with Async. Every row but the last must end in a
    // backslash, and a // comment inside the table would swallow the rows after it, because lines
    // are joined before comments are removed. The sensor control relies on the streaming rows,
    // since it subscribes to mask answers and streamed packets.
    KDR_TOY_MODEL_COMMANDS(KDR_TX5D_TOY_COMMANDS)

    static KDRSensorTable sensorTable();

    // The LED control serves both LED protocols.
    std::shared_ptr<KDRLedControlProtocol> getLedControl() override { return ledControl_; }
    // Converts the same pointer to the second LED interface, which works because KDRLedControlV2
    // implements both. No second control is made, so state set through one interface belongs to
    // the object seen through the other.
    std::shared_ptr<KDRMultiLedControlProtocol> getMultiLedControl() override { return ledControl_; }
    // Returns a shared_ptr by value, so the caller becomes a co-owner. If setDriveControl later
    // replaces the control, a caller that kept this pointer goes on using the old one and has to
    // ask again to get the new one.
    std::shared_ptr<KDRDriveControlProtocol> getDriveControl() override { return driveControl_; }
    // An override cannot narrow its return type from one shared_ptr to another, as it could with
    // raw pointers, so the V2 type is offered by sensorControl() instead.
    std::shared_ptr<KDRSensorControlProtocol> getSensorControl() override { return sensorControl_; }

    // Returns a reference to the field without raising the reference count. The reference is valid
    // only as long as the toy lives, and it shows whatever setLedControl stores later, null
    // included.
    const std::shared_ptr<KDRLedControlV2>& ledControl() const { return ledControl_; }
    // Takes the pointer by value and moves it in, so a caller that passes a temporary or a moved
    // pointer pays for no extra count change. Null is accepted and leaves both LED getters
    // returning null.
    void setLedControl(std::shared_ptr<KDRLedControlV2> control) { ledControl_ = std::move(control); }
    // The pointer is const but the control it points to is not: callers can drive the robot
    // through it, yet only setDriveControl can make the field point elsewhere.
    const std::shared_ptr<KDRDriveControlV2>& driveControl() const { return driveControl_; }
    // Replaces the pointer and nothing more. The new control is not tied to this toy here, so it
    // should already have been made for it with initWithToy.
    void setDriveControl(std::shared_ptr<KDRDriveControlV2> control) { driveControl_ = std::move(control); }
    // Null until initInternal has run, so test it before use if the toy may not be initialised
    // yet.
    const std::shared_ptr<KDRSensorControlV2>& sensorControl() const { return sensorControl_; }
    // The sensor control gets its table and makes its subscriptions while it is created, not here.
    // A replacement should therefore be made with initWithToy and a table, such as the one from
    // sensorTable(), after the toy's commands exist.
    void setSensorControl(std::shared_ptr<KDRSensorControlV2> control) { sensorControl_ = std::move(control); }

protected:
    // Must run after a shared_ptr has taken ownership of the toy, because it passes
    // shared_from_this() to each control. The commands have to come first: a sensor control made
    // before them would have nothing to subscribe to.
    void initInternal() override;

private:
    // Held as the concrete type rather than as either interface, so that one field can serve both
    // LED getters without a cast.
    std::shared_ptr<KDRLedControlV2> ledControl_;
    std::shared_ptr<KDRDriveControlV2> driveControl_;
    // The three controls are released in reverse order, this one first, and all before the KDRToy
    // base is destroyed. A control that ends with the toy can therefore still count on the base
    // part being there.
    std::shared_ptr<KDRSensorControlV2> sensorControl_;
};
