#pragma once

#include "link/platform/MainQueueTimer.h"

#include <QColor>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QJsonArray;

class KDRFirmwareUpdater;
class KDRToy;

namespace kuldar {

class AccountManager;
class KuldarQuevToyListener;
class KuldarQuevToyOwner;
enum class KuldarQuevModel;

// The application's wrapper of one connected robot: every robot command of a program, a screen or
// the robot manager goes through one of its operations. An operation asks the toy, in a fixed
// order, whether it has each variant of the command (a command of its class's table, a control,
// or the model's facade); the first it has is sent, with the arguments cut to the command's widths
// by keeping their low bits. When the toy has none, the operation calls its unsupported callback:
// at once, at most once, and only when nothing was sent. Answers never come back through the
// wrapper, only through the listeners registered with addResponseListener.
//
// The toy is asked afresh at every call; without a toy every operation is unsupported. Main
// thread only.
class KuldarQuevToy {
public:
    using UnsupportedCallback = std::function<void()>;
    // LED index to brightness; only the indices present are written.
    using LedDictionary = std::map<std::int64_t, std::int64_t>;

    // How long running programs leave between commands.
    static constexpr double safeInterval = 0.08;
    // How often a timed or distance drive asks the rover which control system drives it.
    static constexpr std::chrono::seconds controlSystemPollInterval{2};

    // Sends nothing. The owner and the account manager outlive the wrapper.
    KuldarQuevToy(std::shared_ptr<KDRToy> toy, KuldarQuevToyOwner& owner, AccountManager& accounts);
    ~KuldarQuevToy();
    KuldarQuevToy(const KuldarQuevToy&) = delete;
    KuldarQuevToy& operator=(const KuldarQuevToy&) = delete;

    const std::shared_ptr<KDRToy>& toy() const { return toy_; }
    void setToy(std::shared_ptr<KDRToy> toy) { toy_ = std::move(toy); }
    QString name() const;
    QString identifier() const;
    std::shared_ptr<KDRFirmwareUpdater> firmwareUpdater() const;

    // The processor targets: 17 and 18 on the two-processor robots (Kest, QVX), else the default
    // target 255. Only the commands offered with the caller's target take them.
    bool hasTargets() const;
    std::int64_t primaryTargetId() const;
    std::int64_t secondaryTargetId() const;

    // True when the listener adopts ListenerProtocol and the toy has ToyProtocol (a command class,
    // the twin of a command with the caller's target, or a control protocol). Defined in
    // KuldarQuevToyConformance.h.
    template <class ListenerProtocol, class ToyProtocol>
    bool listener(const KuldarQuevToyListener& listener) const;
    // Registers the listener with every response and notification of the toy that it adopts the
    // listener interface of, with the sensor control's data and with the animation control's
    // saved responses. Removing undoes every registration.
    void addResponseListener(const std::shared_ptr<KuldarQuevToyListener>& listener);
    void removeResponseListener(const std::shared_ptr<KuldarQuevToyListener>& listener);

    // Lights. Colours and brightness values are 0 to 255 per channel; r, g and b are cut to 8 bits
    // where a command takes them, passed on unchanged in LED dictionaries.
    void setLedMatrixOneColor(std::int64_t red, std::int64_t green, std::int64_t blue,
                              const UnsupportedCallback& unsupported = {});
    // An empty dictionary is unsupported.
    void setLeds(const LedDictionary& leds, const UnsupportedCallback& unsupported = {});
    // The user's colour on the robot's lights, or its idle animation where it has one.
    void turnOnLights();
    void startIdleLED(const UnsupportedCallback& unsupported = {});
    void turnOffLights();
    void setMainLed(std::int64_t red, std::int64_t green, std::int64_t blue, bool isUserColor,
                    const UnsupportedCallback& unsupported = {});
    // The main light as last set through this wrapper (the user's colour, a program's, off); none
    // before that, and while the robot plays its idle animation.
    std::optional<QColor> mainLight() const { return mainLight_; }
    void setFrontLed(std::int64_t red, std::int64_t green, std::int64_t blue, const UnsupportedCallback& unsupported = {});
    void setBackLed(std::int64_t red, std::int64_t green, std::int64_t blue, const UnsupportedCallback& unsupported = {});
    void setBackLedBrightness(std::int64_t brightness, const UnsupportedCallback& unsupported = {});
    void setHeadLedsBrightness(std::int64_t brightness, const UnsupportedCallback& unsupported = {});
    void setLogicDisplayLedsBrightness(std::int64_t brightness, const UnsupportedCallback& unsupported = {});
    void setHoloProjectorLedsBrightness(std::int64_t brightness, const UnsupportedCallback& unsupported = {});
    // The rover's lights by name: "LEFT_HEADLIGHT", "RIGHT_HEADLIGHT", "LEFT_LED", "RIGHT_LED",
    // "BACK_LED". The user-colour flag changes nothing.
    void setLed(const QString& name, std::int64_t red, std::int64_t green, std::int64_t blue, bool isUserColor,
                const UnsupportedCallback& unsupported = {});

    // Motion. Headings are whole degrees, any value: each is brought into 0 to 359
    // (normalizedHeading) before it is cut to its command's width. Speeds and rates are cut to
    // their command's width.
    void aimStart(const UnsupportedCallback& unsupported = {});
    void aimStop(const UnsupportedCallback& unsupported = {});
    void rollStart(std::int64_t heading, std::int64_t speed, bool reverse, const UnsupportedCallback& unsupported = {});
    // The rover's timed and distance drives; each starts the control-system watch below.
    void rollStart(std::int64_t heading, std::int64_t speed, float time, const UnsupportedCallback& unsupported = {});
    void driveStart(std::int64_t heading, std::int64_t speed, double distance,
                    const UnsupportedCallback& unsupported = {});
    // The robots that stop with their own deceleration ignore the heading.
    void rollStop(std::int64_t heading, const UnsupportedCallback& unsupported = {});
    void resetHeading(const UnsupportedCallback& unsupported = {});
    void setHeading(std::int64_t heading, const UnsupportedCallback& unsupported = {});
    void setStabilization(bool on, const UnsupportedCallback& unsupported = {});
    // Modes 1 forward, 2 reverse. Robots with tank drive get each side's tankSpeedFromRawMotor.
    void setRawMotor(std::uint8_t leftMode, std::int64_t leftSpeed, std::uint8_t rightMode, std::int64_t rightSpeed,
                     const UnsupportedCallback& unsupported = {});
    // Half the speed, truncated, at most 127, negated for mode 2.
    static std::int64_t tankSpeedFromRawMotor(std::int64_t speed, std::uint8_t mode);
    void setRcDriveSpeedAndRotation(std::int64_t speed, std::int64_t rotationRate,
                                    const UnsupportedCallback& unsupported = {});
    void setDriveTargetSlewParameters(double a, double b, double c, double linearAcceleration,
                                      std::uint64_t linearVelocitySlewMethod,
                                      const UnsupportedCallback& unsupported = {});
    void stopWithCustomDeceleration(double rate, const UnsupportedCallback& unsupported = {});
    void setHeadRotation(std::int64_t degrees, const UnsupportedCallback& unsupported = {});
    void setShoulderMode(std::uint64_t legActionId, const UnsupportedCallback& unsupported = {});

    // The Kest's LED matrix: drawing, characters, scrolling text and rotation. Coordinates,
    // colours and speeds are cut to 8 bits.
    void setLedMatrixPixel(std::int64_t x, std::int64_t y, std::int64_t red, std::int64_t green, std::int64_t blue,
                           const UnsupportedCallback& unsupported = {});
    void drawLedMatrixLine(std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY,
                           std::int64_t red, std::int64_t green, std::int64_t blue,
                           const UnsupportedCallback& unsupported = {});
    void drawLedMatrixFill(std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY,
                           std::int64_t red, std::int64_t green, std::int64_t blue,
                           const UnsupportedCallback& unsupported = {});
    // The text's first UTF-16 unit, cut to 8 bits ("AB" shows "A"); an empty text is unsupported.
    void setLedMatrixSingleCharacter(const QString& text, std::int64_t red, std::int64_t green, std::int64_t blue,
                                     const UnsupportedCallback& unsupported = {});
    // The end of the scroll arrives as the text-scrolling notification.
    void setLedMatrixTextScrolling(std::int64_t red, std::int64_t green, std::int64_t blue, std::int64_t speed,
                                   bool loop, const QString& text, const UnsupportedCallback& unsupported = {});
    void setLedMatrixFrameRotation(std::uint64_t rotation, const UnsupportedCallback& unsupported = {});
    void overrideMatrixAnimationGlobalSettingsWithSpeedFps(std::int64_t speedFps, std::uint64_t transition,
                                               const UnsupportedCallback& unsupported = {});

    // Stored LED-matrix animations (Kest and QVX). The robot keeps them in numbered slots; a
    // Kest's slot 0 holds its aim animation, so a program's animation i lives in slot i + 1 there.
    void startLedMatrixAnimation(std::int64_t slot, bool isLooping, const UnsupportedCallback& unsupported = {});
    // Slot index + 1 on a Kest, index elsewhere.
    void playLedMatrixAnimation(std::int64_t index, bool isLooping, const UnsupportedCallback& unsupported = {});
    void playKestAimAnimationIsLooping(bool isLooping, const UnsupportedCallback& unsupported = {});
    void pauseLedMatrix(const UnsupportedCallback& unsupported = {});
    void resumeLedMatrix(const UnsupportedCallback& unsupported = {});
    void resetLedMatrix(const UnsupportedCallback& unsupported = {});
    // Uploads the owner's aim animation (its first record, when it has one) followed by the given
    // animation records ("palette", "frames", "fps", "transition"), slot 0 first. Progress and
    // the end reach the listeners of the animation control.
    void saveLedMatrixAnimations(const QJsonArray& animations, const UnsupportedCallback& unsupported = {});

    // The droids' built-in animations; the end arrives as the play-animation-complete
    // notification. Stopping also resets an LED matrix.
    void playAnimation(std::int64_t animationId, const UnsupportedCallback& unsupported = {});
    void stopAnimation(const UnsupportedCallback& unsupported = {});
    // The TX-5D's sound for an animation identifier, played by the computer.
    void playAnimationSound(const QString& identifier, const UnsupportedCallback& unsupported = {});

    // Sounds: the TX-5D and the TX-4 have theirs played by the computer (the sound is a sound's
    // name); the M4 droids play their stored audio (the sound is the starting sector's number,
    // interrupting what plays when asked).
    void playSound(const QString& sound, bool interrupt, const UnsupportedCallback& unsupported = {});
    void stopSound(const UnsupportedCallback& unsupported = {});
    void getVolume(const UnsupportedCallback& unsupported = {});
    void setVolume(std::int64_t volume, const UnsupportedCallback& unsupported = {});

    // Power, liveness and the queries of a newly connected robot; the answers reach the
    // listeners.
    void sleep(const UnsupportedCallback& unsupported = {});
    void deepSleep(const UnsupportedCallback& unsupported = {});
    void ping(const UnsupportedCallback& unsupported = {});
    void getPendingUpdateFlags(const UnsupportedCallback& unsupported = {});
    void getMainAppVersion(const UnsupportedCallback& unsupported = {});
    void getSecondaryAppVersion(const UnsupportedCallback& unsupported = {});
    void getStatsId(const UnsupportedCallback& unsupported = {});
    void getBoardRevision();
    void getManufacturingDate();
    void setPersistentOptions(const UnsupportedCallback& unsupported = {});
    // The unsupported callback only when the robot can be asked none of the battery queries.
    void getBatteryInfo(const UnsupportedCallback& unsupported = {});
    void setPowerNotifications(bool on, const UnsupportedCallback& unsupported = {});

    // Sensors. Collision thresholds depend on the model.
    void enableCollisionDetection(const UnsupportedCallback& unsupported = {});
    // The rover's collision notices, once it has taken its sensitivity.
    void enableSensitivityBasedCollisionDetectionNotify();
    void resetLocator(const UnsupportedCallback& unsupported = {});
    void configureLocator(const UnsupportedCallback& unsupported = {});
    // A new run of the sensor store, then the streamed groups a program charts that the robot
    // has.
    void startSensors();
    // Streaming off, then the sensor store keeps only the recent runs.
    void stopSensors();
    void enableColorDetection(bool on);
    // The colours a program listens for, as the robot's colour sensor should report them: four
    // bytes a colour (index, red, green, blue); the robot keeps twelve at most.
    void setActiveColorPalette(const std::vector<std::uint8_t>& rgbIndexBytes,
                               const UnsupportedCallback& unsupported = {});

    // Robot-to-robot infrared and the magnetometer (Kest and QVX). Codes and intensities are cut
    // to 8 bits; the listening channels 0 to 7 become the bits of a mask.
    void sendRobotToRobotInfraredMessage(std::int64_t code, std::int64_t intensity,
                                         const UnsupportedCallback& unsupported = {});
    void listenForRobotToRobotInfraredMessage(const std::vector<std::int64_t>& channels, std::int64_t duration,
                                              const UnsupportedCallback& unsupported = {});
    void startRobotToRobotInfraredBroadcasting(std::int64_t farChannel, std::int64_t nearChannel,
                                               const UnsupportedCallback& unsupported = {});
    void startRobotToRobotInfraredFollowing(std::int64_t farChannel, std::int64_t nearChannel,
                                            const UnsupportedCallback& unsupported = {});
    void startRobotToRobotInfraredEvading(std::int64_t farChannel, std::int64_t nearChannel,
                                          const UnsupportedCallback& unsupported = {});
    void stopRobotToRobotInfraredBroadcasting(const UnsupportedCallback& unsupported = {});
    void stopRobotToRobotInfraredFollowing(const UnsupportedCallback& unsupported = {});
    void stopRobotToRobotInfraredEvading(const UnsupportedCallback& unsupported = {});
    void magnetometerCalibrateToNorth(const UnsupportedCallback& unsupported = {});

    // The rover's protections; other models are sent nothing. The efuse status is asked one
    // main-queue turn later.
    void enableEfuse();
    void resetEfuse();
    void enableMotorThermalProtection();
    void enableMotorFault();
    void enableMotorStall();

    // The robot manager's hooks: the robot has become ready (lights, volume, locator, collisions,
    // streaming rate, command queuing on, the rover's protections); a program starts (lights
    // off, heading 0, locator reset, queuing off, colour detection on); it stops (the robot
    // stopped and put back: queuing and stabilization on, the user's lights, colour detection
    // off).
    void onRobotConnect();
    void onProgramStart();
    void onProgramStop();

    // The control-system watch of a timed or distance drive: every 2 s the rover is asked which
    // control system drives it. Once a poll has gone out, an answer naming another system may end
    // the drive (the owner passes such answers to stopTemporospatialDriveDueToWrongControlSystem).
    // Ending it stops the poll and tells the owner that both kinds of drive are complete.
    void stopTemporospatialDrive();
    void stopTemporospatialDriveDueToWrongControlSystem();
    void cancelActiveControlSystemPollTimer();
    bool isControlSystemPollRunning() const { return activeControlSystemPollTimer_.isWaiting(); }
    bool canConsiderDrivingStoppedDueToWrongControlSystem() const
    {
        return canConsiderDrivingStoppedDueToWrongControlSystem_;
    }

private:
    KuldarQuevModel model() const;
    void setUserColorLights();
    void setAimLights();
    void startControlSystemWatch();
    void activeControlSystemPollTimerFired();
    void enableCommandQueuing(bool on);

    std::shared_ptr<KDRToy> toy_;
    KuldarQuevToyOwner& owner_;
    AccountManager& accounts_;
    MainQueueTimer activeControlSystemPollTimer_;
    MainQueueTimer efuseStatusQuery_;
    bool canConsiderDrivingStoppedDueToWrongControlSystem_ = false;
    std::optional<QColor> mainLight_;
};

}  // namespace kuldar
