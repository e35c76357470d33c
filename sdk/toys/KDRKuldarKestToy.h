/*
 * Declares the command set and control wiring of a toy whose commands are split between two
 * processors. One X-macro list holds a row per command, and the class hands it to
 * KDR_TOY_MODEL_COMMANDS, so routing, names and answer kind are stated in one place. Once a
 * shared_ptr owns the toy, initInternal creates the commands and then the LED, drive, animation
 * and sensor controls. Each control sits in one shared_ptr member, reached through a protocol
 * getter or through an accessor typed to the concrete class. Until initialization or a setter
 * fills those members, they are empty and the getters return null.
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
#include "sdk/controls/KDRAnimationControl.h"
#include "sdk/controls/KDRDriveControlV2.h"
#include "sdk/controls/KDRLedControlV2.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/core/KDRToyHasDriveControlProtocol.h"
#include "sdk/core/KDRToyHasLedControlProtocol.h"
#include "sdk/core/KDRToyHasMultiLedControlProtocol.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "sdk/sensors/KDRSensorControlV2.h"
#include "sdk/sensors/KDRSensorGroup.h"
#include "sdk/toys/core/KDRToyModel.h"

#include <memory>
#include <utility>

// The Kest's two processors split the work: 17 runs system information, power, connection, the
// individual LEDs, firmware and factory test; 18 runs driving, every sensor and the LED matrix.
// Commands that both processors answer take the caller's target.
#define KDR_KULDAR_KEST_TOY_COMMANDS(X)                                                                                \
    X(Caller, ApiAndShell, Ping, ping, Response, pingWithData)                                                         \
    X(Caller, ApiAndShell, GetApiProtocolVersion, getApiProtocolVersion, Response, getApiProtocolVersionWithTarget)    \
    X(Caller, ApiAndShell, SendCommandToShell,                                                                         \
      sendCommandToShell, Response,                                                                                    \
      sendCommandToShellWithShellCommandString)                                                                        \
    X(NotifyWithTarget, ApiAndShell, SendStringToConsole, sendStringToConsole, Async, _)                               \
    X(Caller, ApiAndShell, GetSupportedDids, getSupportedDids, Response, getSupportedDidsWithTarget)                   \
    X(Caller, ApiAndShell, GetSupportedCids, getSupportedCids, Response, getSupportedCidsWithDid)                      \
    X(Caller, SystemInfo, GetMainAppVersion, getMainAppVersion, Response, getMainAppVersionWithTarget)                 \
    X(Caller, SystemInfo, GetBootloaderVersion, getBootloaderVersion, Response, getBootloaderVersionWithTarget)        \
    X(Fixed17, SystemInfo, GetBoardRevision, getBoardRevision, Response, getBoardRevision)                             \
    X(Fixed17, SystemInfo, GetMacAddress, getMacAddress, Response, getMacAddress)                                      \
    X(Fixed17, SystemInfo, GetStatsId, getStatsId, Response, getStatsId)                                               \
    X(Caller, SystemInfo, GetProcessorName, getProcessorName, Response, getProcessorNameWithTarget)                    \
    X(Fixed17, SystemInfo, GetBootReason, getBootReason, Response, getBootReason)                                      \
    X(Fixed17, SystemInfo, GetLastErrorInfo, getLastErrorInfo, Response, getLastErrorInfo)                             \
    X(Caller, SystemInfo, WriteConfigBlock, writeConfigBlock, Response, writeConfigBlockWithTarget)                    \
    X(Caller, SystemInfo, GetConfigBlock, getConfigBlock, Response, getConfigBlockWithTarget)                          \
    X(Caller, SystemInfo, SetConfigBlock, setConfigBlock, Response, setConfigBlockWithMetaDataVersion)                 \
    X(Caller, SystemInfo, EraseConfigBlock, eraseConfigBlock, Response, eraseConfigBlockWithMagicSafetyNumber)         \
    X(Caller, SystemInfo, GetSwdLockingStatus, getSwdLockingStatus, Response, getSwdLockingStatusWithTarget)           \
    X(Fixed17, SystemInfo, GetManufacturingDate, getManufacturingDate, Response, getManufacturingDate)                 \
    X(Fixed17, SystemInfo, GetSku, getSku, Response, getSku)                                                           \
    X(Fixed17, Power, EnterDeepSleep, enterDeepSleep, Response, enterDeepSleepWithSecondsUntilDeepSleep)               \
    X(Fixed17, Power, Sleep, sleep, Response, sleep)                                                                   \
    X(Fixed17, Power, GetBatteryVoltage, getBatteryVoltage, Response, getBatteryVoltage)                               \
    X(Fixed17, Power, Wake, wake, Response, wake)                                                                      \
    X(Fixed17, Power, GetBatteryVoltageState, getBatteryVoltageState, Response, getBatteryVoltageState)                \
    X(Notify, Power, WillSleepNotify, willSleepNotify, Async, _)                                                       \
    X(Notify, Power, DidSleepNotify, didSleepNotify, Async, _)                                                         \
    X(Fixed17, Power, EnableBatteryVoltageStateChangeNotify,                                                           \
      enableBatteryVoltageStateChangeNotify, Response,                                                                 \
      enableBatteryVoltageStateChangeNotifyWithIsEnabled)                                                              \
    X(Notify, Power, BatteryVoltageStateChangeNotify, batteryVoltageStateChangeNotify, Async, _)                       \
    X(Fixed17, Power, GetChargerState, getChargerState, Response, getChargerState)                                     \
    X(Fixed17, Power, EnableChargerStateChangedNotify,                                                                 \
      enableChargerStateChangedNotify, Response,                                                                       \
      enableChargerStateChangedNotifyWithIsEnabled)                                                                    \
    X(Notify, Power, ChargerStateChangedNotify, chargerStateChangedNotify, Async, _)                                   \
    X(Fixed18, Drive, SetRawMotors, setRawMotors, Response, setRawMotorsWithLeftMode)                                  \
    X(Fixed18, Drive, ResetYaw, resetYaw, Response, resetYaw)                                                          \
    X(Fixed18, Drive, DriveWithHeading, driveWithHeading, Response, driveWithHeadingWithSpeed)                         \
    X(Fixed18, Drive, SetStabilization, setStabilization, Response, setStabilizationWithIndex)                         \
    X(Fixed18, Sensor, SetSensorStreamingMask, setSensorStreamingMask, Response, setSensorStreamingMaskWithInterval)   \
    X(Fixed18, Sensor, GetSensorStreamingMask, getSensorStreamingMask, Response, getSensorStreamingMask)               \
    X(Notify, Sensor, SensorStreamingDataNotify, sensorStreamingDataNotify, Async, _)                                  \
    X(Fixed18, Sensor, SetExtendedSensorStreamingMask,                                                                 \
      setExtendedSensorStreamingMask, Response,                                                                        \
      setExtendedSensorStreamingMaskWithDataMask)                                                                      \
    X(Fixed18, Sensor, GetExtendedSensorStreamingMask,                                                                 \
      getExtendedSensorStreamingMask, Response,                                                                        \
      getExtendedSensorStreamingMask)                                                                                  \
    X(Fixed18, Sensor, EnableGyroMaxNotify, enableGyroMaxNotify, Response, enableGyroMaxNotifyWithIsEnabled)           \
    X(Notify, Sensor, GyroMaxNotify, gyroMaxNotify, Async, _)                                                          \
    X(Fixed18, Sensor, ConfigureCollisionDetection,                                                                    \
      configureCollisionDetection, Response,                                                                           \
      configureCollisionDetectionWithXThreshold)                                                                       \
    X(Notify, Sensor, CollisionDetectedNotify, collisionDetectedNotify, Async, _)                                      \
    X(Fixed18, Sensor, ResetLocatorXAndY, resetLocatorXAndY, Response, resetLocatorXAndY)                              \
    X(Fixed18, Sensor, SetLocatorFlags, setLocatorFlags, Response, setLocatorFlagsWithFlags)                           \
    X(Fixed18, Sensor, GetBotToBotInfraredReadings,                                                                    \
      getBotToBotInfraredReadings, Response,                                                                           \
      getBotToBotInfraredReadings)                                                                                     \
    X(Fixed18, Sensor, MagnetometerCalibrateToNorth,                                                                   \
      magnetometerCalibrateToNorth, Response,                                                                          \
      magnetometerCalibrateToNorth)                                                                                    \
    X(Notify, Sensor, MagnetometerNorthYawNotify, magnetometerNorthYawNotify, Async, _)                                \
    X(Fixed18, Sensor, StartRobotToRobotInfraredBroadcasting,                                                          \
      startRobotToRobotInfraredBroadcasting, Response,                                                                 \
      startRobotToRobotInfraredBroadcastingWithFarCode)                                                                \
    X(Fixed18, Sensor, StartRobotToRobotInfraredFollowing,                                                             \
      startRobotToRobotInfraredFollowing, Response,                                                                    \
      startRobotToRobotInfraredFollowingWithFarCode)                                                                   \
    X(Fixed18, Sensor, StopRobotToRobotInfraredBroadcasting,                                                           \
      stopRobotToRobotInfraredBroadcasting, Response,                                                                  \
      stopRobotToRobotInfraredBroadcasting)                                                                            \
    X(Fixed18, Sensor, SendRobotToRobotInfraredMessage,                                                                \
      sendRobotToRobotInfraredMessage, Response,                                                                       \
      sendRobotToRobotInfraredMessageWithInfraredCode)                                                                 \
    X(Fixed18, Sensor, ListenForRobotToRobotInfraredMessage,                                                           \
      listenForRobotToRobotInfraredMessage, Response,                                                                  \
      listenForRobotToRobotInfraredMessageWithInfraredCode)                                                            \
    X(Notify, Sensor, RobotToRobotInfraredMessageReceivedNotify,                                                       \
      robotToRobotInfraredMessageReceivedNotify, Async,                                                                \
      _)                                                                                                               \
    X(Fixed18, Sensor, GetAmbientLightSensorValue, getAmbientLightSensorValue, Response, getAmbientLightSensorValue)   \
    X(Fixed18, Sensor, StopRobotToRobotInfraredFollowing,                                                              \
      stopRobotToRobotInfraredFollowing, Response,                                                                     \
      stopRobotToRobotInfraredFollowing)                                                                               \
    X(Fixed18, Sensor, StartRobotToRobotInfraredEvading,                                                               \
      startRobotToRobotInfraredEvading, Response,                                                                      \
      startRobotToRobotInfraredEvadingWithFarCode)                                                                     \
    X(Fixed18, Sensor, StopRobotToRobotInfraredEvading,                                                                \
      stopRobotToRobotInfraredEvading, Response,                                                                       \
      stopRobotToRobotInfraredEvading)                                                                                 \
    X(Fixed17, Connection, SetBluetoothName, setBluetoothName, Response, setBluetoothNameWithName)                     \
    X(Fixed17, Connection, GetBluetoothName, getBluetoothName, Response, getBluetoothName)                             \
    X(Fixed17, Connection, GetBluetoothAdvertisingName,                                                                \
      getBluetoothAdvertisingName, Response,                                                                           \
      getBluetoothAdvertisingName)                                                                                     \
    X(Fixed17, Io, SetLed, setLed, Response, setLedWithLedIndex)                                                       \
    X(Fixed17, Io, SetAllLedsWith8BitMask, setAllLedsWith8BitMask, Response, setAllLedsWith8BitMaskWithLedGroup)       \
    X(Fixed18, Io, SetCompressedFramePlayerPixel,                                                                      \
      setCompressedFramePlayerPixel, Response,                                                                         \
      setCompressedFramePlayerPixelWithX)                                                                              \
    X(Fixed18, Io, SetCompressedFramePlayer,                                                                           \
      setCompressedFramePlayer, Response,                                                                              \
      setCompressedFramePlayerWithRgbValues)                                                                           \
    X(Fixed18, Io, SetCompressedFramePlayerOneColor,                                                                   \
      setCompressedFramePlayerOneColor, Response,                                                                      \
      setCompressedFramePlayerOneColorWithRed)                                                                         \
    X(Fixed18, Io, SaveCompressedFramePlayer64BitFrame,                                                                \
      saveCompressedFramePlayer64BitFrame, Response,                                                                   \
      saveCompressedFramePlayer64BitFrameWithFrameIndex)                                                               \
    X(Fixed18, Io, SaveCompressedFramePlayerAnimation,                                                                 \
      saveCompressedFramePlayerAnimation, Response,                                                                    \
      saveCompressedFramePlayerAnimationWithAnimationIndex)                                                            \
    X(Fixed18, Io, PlayCompressedFramePlayerAnimation,                                                                 \
      playCompressedFramePlayerAnimation, Response,                                                                    \
      playCompressedFramePlayerAnimationWithAnimationIndex)                                                            \
    X(Fixed18, Io, PlayCompressedFramePlayerFrame,                                                                     \
      playCompressedFramePlayerFrame, Response,                                                                        \
      playCompressedFramePlayerFrameWithFrameIndex)                                                                    \
    X(Fixed18, Io, GetCompressedFramePlayerListOfFrames,                                                               \
      getCompressedFramePlayerListOfFrames, Response,                                                                  \
      getCompressedFramePlayerListOfFrames)                                                                            \
    X(Fixed18, Io, DeleteAllCompressedFramePlayerAnimationsAndFrames,                                                  \
      deleteAllCompressedFramePlayerAnimationsAndFrames, Response,                                                     \
      deleteAllCompressedFramePlayerAnimationsAndFrames)                                                               \
    X(Fixed18, Io, PauseCompressedFramePlayerAnimation,                                                                \
      pauseCompressedFramePlayerAnimation, Response,                                                                   \
      pauseCompressedFramePlayerAnimation)                                                                             \
    X(Fixed18, Io, ResumeCompressedFramePlayerAnimation,                                                               \
      resumeCompressedFramePlayerAnimation, Response,                                                                  \
      resumeCompressedFramePlayerAnimation)                                                                            \
    X(Fixed18, Io, ResetCompressedFramePlayerAnimation,                                                                \
      resetCompressedFramePlayerAnimation, Response,                                                                   \
      resetCompressedFramePlayerAnimation)                                                                             \
    X(Fixed18, Io, OverrideCompressedFramePlayerAnimationGlobalSettings,                                               \
      overrideCompressedFramePlayerAnimationGlobalSettings, Response,                                                  \
      overrideCompressedFramePlayerAnimationGlobalSettingsWithSpeedFps)                                                \
    X(Fixed18, Io, SetCompressedFramePlayerFrameRotation,                                                              \
      setCompressedFramePlayerFrameRotation, Response,                                                                 \
      setCompressedFramePlayerFrameRotationWithFrameRotation)                                                          \
    X(Fixed18, Io, SetCompressedFramePlayerTextScrolling,                                                              \
      setCompressedFramePlayerTextScrolling, Response,                                                                 \
      setCompressedFramePlayerTextScrollingWithRed)                                                                    \
    X(Notify, Io, SetCompressedFramePlayerTextScrollingNotify,                                                         \
      setCompressedFramePlayerTextScrollingNotify, Async,                                                              \
      _)                                                                                                               \
    X(Fixed18, Io, DrawCompressedFramePlayerLine,                                                                      \
      drawCompressedFramePlayerLine, Response,                                                                         \
      drawCompressedFramePlayerLineWithStartXLocation)                                                                 \
    X(Fixed18, Io, DrawCompressedFramePlayerFill,                                                                      \
      drawCompressedFramePlayerFill, Response,                                                                         \
      drawCompressedFramePlayerFillWithStartXLocation)                                                                 \
    X(Notify, Io, CompressedFramePlayerAnimationCompleteNotify,                                                        \
      compressedFramePlayerAnimationCompleteNotify, Async,                                                             \
      _)                                                                                                               \
    X(Fixed18, Io, AssignCompressedFramePlayerFramesToAnimation,                                                       \
      assignCompressedFramePlayerFramesToAnimation, Response,                                                          \
      assignCompressedFramePlayerFramesToAnimationWithAnimationIndex)                                                  \
    X(Fixed18, Io, SaveCompressedFramePlayerAnimationWithoutFrames,                                                    \
      saveCompressedFramePlayerAnimationWithoutFrames, Response,                                                       \
      saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex)                                               \
    X(Fixed18, Io, SetCompressedFramePlayerSingleCharacter,                                                            \
      setCompressedFramePlayerSingleCharacter, Response,                                                               \
      setCompressedFramePlayerSingleCharacterWithRed)                                                                  \
    X(Fixed18, Io, PlayCompressedFramePlayerAnimationWithLoopOption,                                                   \
      playCompressedFramePlayerAnimationWithLoopOption, Response,                                                      \
      playCompressedFramePlayerAnimationWithLoopOptionWithAnimationIndex)                                              \
    X(Fixed17, Firmware, GetPendingUpdateFlags, getPendingUpdateFlags, Response, getPendingUpdateFlags)                \
    X(Caller, FactoryTest, GetFactoryModeChallenge,                                                                    \
      getFactoryModeChallenge, Response,                                                                               \
      getFactoryModeChallengeWithTarget)                                                                               \
    X(Caller, FactoryTest, EnterFactoryMode, enterFactoryMode, Response, enterFactoryModeWithSecurityResponse)         \
    X(Caller, FactoryTest, ExitFactoryMode, exitFactoryMode, Response, exitFactoryModeWithTarget)                      \
    X(Fixed17, FactoryTest, EnableExtendedLifeTest,                                                                    \
      enableExtendedLifeTest, Response,                                                                                \
      enableExtendedLifeTestWithIsEnabled)                                                                             \
    X(Caller, FactoryTest, GetFactoryModeStatus, getFactoryModeStatus, Response, getFactoryModeStatusWithTarget)

// The ball robot with an LED matrix (toy type 13, names "KS-").
class KDRKuldarKestToy : public KDRToy,
                         public KDRToyHasLedControlProtocol,
                         public KDRToyHasDriveControlProtocol,
                         public KDRToyHasMultiLedControlProtocol,
                         public KDRToyHasAnimationControlProtocol,
                         public KDRToyHasSensorControlProtocol {
public:
    using KDRToy::KDRToy;
    // The list's name is passed without parentheses, so the preprocessor leaves it unexpanded and
    // the receiving macro can apply it with its own X. A row gives routing, command group,
    // capitalized and lower-case command name, Response or Async, and a last field that is an
    // underscore in the Async rows. For example, Sleep is Fixed17 and goes to processor 17,
    // DriveWithHeading is Fixed18 and goes to 18, and Ping is Caller, so its target comes with the
    // call. A double-slash comment inside the list would swallow every row after it, because lines
    // ending in a backslash are joined before comments are removed.
    KDR_TOY_MODEL_COMMANDS(KDR_KULDAR_KEST_TOY_COMMANDS)

    // The version-2 groups and the ambient light sensor of the extended mask word.
    static KDRSensorTable sensorTable();

    // The LED control serves both LED protocols.
    std::shared_ptr<KDRLedControlProtocol> getLedControl() override { return ledControl_; }
    // Returns the same object as getLedControl(), converted to the other protocol. Both results
    // share one reference count, so the control lives while either copy is held. Their raw
    // addresses may differ, because they can point at different base subobjects, so comparing
    // addresses across the two types does not tell whether the control is the same. Replacing the
    // control with setLedControl() changes what both getters return from then on, while pointers
    // handed out earlier keep the former control alive.
    std::shared_ptr<KDRMultiLedControlProtocol> getMultiLedControl() override { return ledControl_; }
    // The return type has to be the one the base declares, since covariant returns in C++ work for
    // raw pointers and references but not for shared_ptr. The concrete type therefore cannot be
    // returned from this override and needs the separate driveControl(). The conversion from
    // KDRDriveControlV2 to its protocol happens on return and makes a new owner, so the result
    // stays valid after the toy replaces its control or is destroyed.
    std::shared_ptr<KDRDriveControlProtocol> getDriveControl() override { return driveControl_; }
    // Null until initInternal() has passed the animation step, the third after the LED and drive
    // controls, unless a setter filled the member earlier. Code that runs before that point has to
    // test the result. The implicit conversion needs the complete KDRAnimationControl type: a
    // forward declaration would not show the compiler that it derives from the protocol, so the
    // header must stay included.
    std::shared_ptr<KDRAnimationControlProtocol> getAnimationControl() override { return animationControl_; }
    // While the sensor control is being made on a first initialization, this still returns null,
    // because sensorControl_ is assigned only after initWithToy() has returned. Code that runs
    // during that call therefore cannot reach the new control through the toy. On a repeated
    // initialization the same moment would show the previous control instead, since the old
    // pointer stays in place until the assignment.
    std::shared_ptr<KDRSensorControlProtocol> getSensorControl() override { return sensorControl_; }

    // Gives the concrete KDRLedControlV2 without a cast, including what neither LED protocol
    // declares. The result refers to the member itself, so no owner is added: it shows a later
    // setLedControl() at once and is valid only while the toy exists. Copy it into a shared_ptr of
    // your own to hold on to one particular control across a replacement.
    const std::shared_ptr<KDRLedControlV2>& ledControl() const { return ledControl_; }
    // Takes the pointer by value and moves it into place, so an argument passed with std::move
    // leaves the reference count unchanged, while a named pointer is copied once and stays with
    // the caller. The former control loses this owner and is destroyed here if nobody else holds
    // it. One call switches both LED protocols, since both getters read this member. Null is
    // accepted and makes both of them return null.
    void setLedControl(std::shared_ptr<KDRLedControlV2> control) { ledControl_ = std::move(control); }
    // How the caller stores the result decides what it sees later. A variable declared with plain
    // auto drops the reference and becomes an owning copy of the present control. One declared as
    // const auto& stays tied to the member, so it changes to the new control, or to null, when
    // setDriveControl() is called.
    const std::shared_ptr<KDRDriveControlV2>& driveControl() const { return driveControl_; }
    // Swaps only the pointer: the commands and the other controls are left as they are, and the
    // old control gets no call from here beyond losing an owner. Whoever took it earlier through
    // getDriveControl() goes on using the old object and has to ask again to get the new one. The
    // control is stored as given, so making it for this toy is up to the caller.
    void setDriveControl(std::shared_ptr<KDRDriveControlV2> control) { driveControl_ = std::move(control); }
    // The const covers the pointer and not the control. Through this reference a caller cannot
    // reseat animationControl_, yet it can call non-const methods on the KDRAnimationControl, even
    // when it holds only a const toy. Reseating goes through setAnimationControl().
    const std::shared_ptr<KDRAnimationControl>& animationControl() const { return animationControl_; }
    // Call this after initInternal() if the control is meant to last, because that method assigns
    // animationControl_ without looking at what it already holds. Set first and initialize second,
    // and the given control is released during initialization. Initialize first and set second,
    // and the given control is the one getAnimationControl() returns.
    void setAnimationControl(std::shared_ptr<KDRAnimationControl> control) { animationControl_ = std::move(control); }
    // The control found here after initialization was made with sensorTable(): the version-2 table
    // with one row appended, ambientLight, whose mask 0x00040000 is the single bit 1 << 18. A
    // control put in by setSensorControl() may have been made with a different table, so do not
    // assume that its sensors match what the static function returns.
    const std::shared_ptr<KDRSensorControlV2>& sensorControl() const { return sensorControl_; }
    // A KDRSensorControlV2 subscribes to mask answers and streamed packets while it is made, so a
    // replacement takes effect in part before this setter is called, and for a time two controls
    // exist. Make the replacement only after the toy's commands exist, for the same reason that
    // initInternal() creates them first. The old control is destroyed here only if this member was
    // its last owner.
    void setSensorControl(std::shared_ptr<KDRSensorControlV2> control) { sensorControl_ = std::move(control); }

protected:
    // This work cannot move into a constructor, because shared_from_this() needs a shared_ptr that
    // already owns the toy; without one it throws std::bad_weak_ptr since C++17. A second call
    // would run createCommands() again and replace all four controls, including those put in by
    // setters. If making one control throws, the controls before it are already stored and the
    // ones after it keep their earlier value, which is null on a first run.
    void initInternal() override;

private:
    // Starts empty, since the inherited constructors leave it to the default constructor of
    // shared_ptr. It is held as the concrete class and not as either protocol, so one member can
    // serve getLedControl(), getMultiLedControl() and ledControl() through implicit upcasts, with
    // no cast at run time and no second pointer to keep in step.
    std::shared_ptr<KDRLedControlV2> ledControl_;
    // Assigned second in initInternal(), so on a first run the LED control can already be reached
    // through the toy while this one is made, but the animation and sensor controls cannot. The
    // toy may be one owner among several: destroying it drops this reference, and the control goes
    // on existing while a caller holds a pointer from getDriveControl().
    std::shared_ptr<KDRDriveControlV2> driveControl_;
    // The four members are declared in the order in which initInternal() assigns them. Members are
    // destroyed in reverse, so the sensor control is let go first, then this one, then the drive
    // and LED controls. Keep the two orders in step when adding a control that uses an earlier
    // one, so that it is also released before the one it uses.
    std::shared_ptr<KDRAnimationControl> animationControl_;
    // Released before the other controls, and like them before the KDRToy base, because the
    // members of a derived class are destroyed ahead of its bases. If this is the last owner, the
    // control's destructor runs while the KDRToy part still exists. By then no shared_ptr owns the
    // toy any more, so shared_from_this() can no longer be used from there.
    std::shared_ptr<KDRSensorControlV2> sensorControl_;
};
