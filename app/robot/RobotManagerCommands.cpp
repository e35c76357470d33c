// The robot commands screens send through the robot manager (lights, animations, sounds, volume,
// driving, the rover's tuning), aiming by hand and by compass, colour detection, and the small
// queries of screens. While a program runs, the program owns the robot: commands act in ready.
#include "app/robot/RobotManager.h"

#include "app/account/AccountManager.h"
#include "app/robot/ProgramController.h"
#include "app/robot/RobotAutoAimDelegate.h"
#include "app/robot/RobotDiscovery.h"
#include "app/robot/RobotSensorDelegate.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/NormalizedHeading.h"
#include "app/platform/ResourceBundle.h"

#include <QFile>
#include <QJsonDocument>

namespace kuldar {

namespace {

// In degrees, added to turn a heading to its opposite.
constexpr std::int64_t kHalfTurn = 180;
constexpr std::int64_t kHeadLightLevels = 15;
constexpr std::int64_t kFullChannel = 255;
// The droids' shoulders in their standing position.
constexpr std::uint64_t kStandingShoulders = 1;

// A colour component (0 to 1) as a channel, cut toward zero.
std::int64_t channel(float component) { return static_cast<std::int64_t>(component * kFullChannel); }

}  // namespace

// Without a robot, or while shouldRunRobotCommand refuses, the request is dropped silently and not
// kept for later. The other screen commands that test both work the same way; only calibration
// remembers what was asked.
void RobotManager::turnOnRobotLights() {
    if (shouldRunRobotCommand() && robot_) robot_->turnOnLights();
}

void RobotManager::turnOffRobotLights() {
    if (shouldRunRobotCommand() && robot_) robot_->turnOffLights();
}

// Reading needs no permission to command, so this also answers while a program runs.
std::optional<QColor> RobotManager::robotMainLight() const { return robot_ ? robot_->mainLight() : std::nullopt; }

// Each component is scaled to 0 to 255 on its own and truncated: 0.5 gives 127.5 and is sent as
// 127.
void RobotManager::setRobotMainLED(const QColor& color, bool isUserColor) {
    if (!shouldRunRobotCommand() || !robot_) return;
    robot_->setMainLed(channel(color.redF()), channel(color.greenF()), channel(color.blueF()), isUserColor);
}

void RobotManager::setRobotFrontLED(const QColor& color) {
    if (!shouldRunRobotCommand() || !robot_) return;
    robot_->setFrontLed(channel(color.redF()), channel(color.greenF()), channel(color.blueF()));
}

void RobotManager::setRobotBackLED(const QColor& color) {
    if (!shouldRunRobotCommand() || !robot_) return;
    robot_->setBackLed(channel(color.redF()), channel(color.greenF()), channel(color.blueF()));
}

void RobotManager::setRobotBackLEDBrightness(std::int64_t brightness) {
    if (shouldRunRobotCommand() && robot_) robot_->setBackLedBrightness(brightness);
}

// Scales a level of 0 to 15 to a brightness of 0 to 255. Multiplying first matters in whole
// numbers: level 7 gives 1785 / 15 = 119, while 7 / 15 first would give 0. The level is not
// clamped here, so callers keep it in range.
void RobotManager::setRobotHeadLED(std::int64_t level) {
    if (shouldRunRobotCommand() && robot_) robot_->setHeadLedsBrightness(level * kFullChannel / kHeadLightLevels);
}

void RobotManager::setRobotLogicDisplayLEDs(std::int64_t brightness) {
    if (shouldRunRobotCommand() && robot_) robot_->setLogicDisplayLedsBrightness(brightness);
}

void RobotManager::setRobotHoloProjectorLED(std::int64_t brightness) {
    if (shouldRunRobotCommand() && robot_) robot_->setHoloProjectorLedsBrightness(brightness);
}

void RobotManager::setRobotLED(const QString& name, const QColor& color) {
    if (!shouldRunRobotCommand() || !robot_) return;
    robot_->setLed(name, channel(color.redF()), channel(color.greenF()), channel(color.blueF()), false);
}

void RobotManager::playAnimationWithAsset(std::int64_t animationId) {
    if (shouldRunRobotCommand() && robot_) robot_->playAnimation(animationId);
}

// Stopping alone would leave the pose and lights as the animation had them, so the shoulders and
// the lights are set again after the stop.
void RobotManager::stopAnimation() {
    if (!shouldRunRobotCommand() || !robot_) return;
    robot_->stopAnimation();
    robot_->setShoulderMode(kStandingShoulders);
    robot_->turnOnLights();
}

void RobotManager::playSoundWithAsset(const QString& sound, bool interrupt) {
    if (shouldRunRobotCommand() && robot_) robot_->playSound(sound, interrupt);
}

void RobotManager::stopSound() {
    if (shouldRunRobotCommand() && robot_) robot_->stopSound();
}

// A magnitude below 1 means stop, and the heading passed with it is ignored in favour of the last
// one driven. robotHeading_ holds the heading without the reverse turn.
void RobotManager::setRobotHeading(std::int64_t heading, std::int64_t magnitude, bool reverse) {
    if (!joystickEnabled_ || !shouldRunRobotCommand() || !robot_) return;
    if (magnitude < 1) {
        // Letting go of the joystick stops the robot where it was heading.
        const std::int64_t last = static_cast<std::int64_t>(robotHeading_);
        // rollStop takes no reverse flag, so the half turn is added here: after driving in reverse
        // at 90, the stop is sent with 270. A sum past a full turn, such as 270 + 180 = 450, is
        // left to normalizedHeading.
        robot_->rollStop(normalizedHeading(reverse ? last + kHalfTurn : last));
        return;
    }
    const std::uint16_t normalized = normalizedHeading(heading);
    robotHeading_ = normalized;
    robot_->rollStart(normalized, magnitude, reverse);
}

void RobotManager::setRobotRcDriveSpeedAndRotation(std::int64_t speed, std::int64_t rotationRate) {
    if (joystickEnabled_ && shouldRunRobotCommand() && robot_) robot_->setRcDriveSpeedAndRotation(speed, rotationRate);
}

// Asks only for a robot, not for shouldRunRobotCommand, so it also works while screen commands are
// held back.
void RobotManager::stopWithCustomDeceleration(double rate) {
    if (robot_) robot_->stopWithCustomDeceleration(rate);
}

void RobotManager::initializeRobotHeadingForProgram() {
    if (robotType_ == RobotTypeQVX && robot_) robot_->resetHeading();
}

// The volume is noted before it is sent, so that audioVolumeAnswered finds it. It reaches the
// account's settings only with that answer.
void RobotManager::setRobotAudioVolumeSettings(unsigned volume) {
    pendingRobotVolume_ = volume;
    if (robot_) robot_->setVolume(volume);
}

void RobotManager::audioVolumeAnswered() {
    // -1 means that no volume waits to be saved. If two volumes are set before the first answer,
    // that answer saves the newer one and the second answer ends here.
    if (pendingRobotVolume_ == -1) return;
    if (accountSettings_) {
        accountSettings_->setRobotVolume(static_cast<unsigned>(pendingRobotVolume_));
        accounts_.saveSettings(accountSettings_);
    }
    pendingRobotVolume_ = -1;
}

// The M4 droids tell which of their stored sounds plays; the computer plays its animation sound.
void RobotManager::audioFilePlayed(std::optional<std::uint64_t> startingSector) {
    // The sector's number in decimal serves as the sound's name: sector 2048 asks for "2048".
    // Sector 0 counts too, since only a missing value is skipped.
    if (startingSector && robot_) robot_->playAnimationSound(QString::number(*startingSector));
}

// pendingCalibration_ has three states: empty for nothing waiting, true for a start and false for
// an end. A later request overwrites an earlier one, so only the last wish is replayed.
void RobotManager::startRobotCalibration() {
    if (!shouldRunRobotCommand()) {
        pendingCalibration_ = true;
        return;
    }
    pendingCalibration_.reset();
    // A repeated start must not reset the heading in the middle of aiming.
    if (robotCalibrating_ || !robot_) return;
    robotCalibrating_ = true;
    // The reset comes before aiming, so that headings sent while aiming count from where the robot
    // faces now.
    robot_->resetHeading();
    robot_->aimStart();
}

void RobotManager::endRobotCalibration() {
    if (!shouldRunRobotCommand()) {
        pendingCalibration_ = false;
        return;
    }
    pendingCalibration_.reset();
    // An end without a start sends nothing to the robot.
    if (!robotCalibrating_) return;
    robotCalibrating_ = false;
    if (robot_) robot_->aimStop();
}

void RobotManager::updateRobotCalibrationHeading(std::int64_t heading) {
    if (shouldRunRobotCommand() && robotCalibrating_) calibrateRobotWithHeading(heading);
}

// Unlike updateRobotCalibrationHeading, this does not ask for a started calibration. The heading
// is remembered, so a joystick release that follows stops the robot at it.
void RobotManager::calibrateRobotWithHeading(std::int64_t heading) {
    if (!shouldRunRobotCommand() || !robot_) return;
    const std::uint16_t normalized = normalizedHeading(heading);
    robotHeading_ = normalized;
    robot_->setHeading(normalized);
}

// If commands are still refused, the call below stores the same wish again, so it is not lost by
// trying too early.
void RobotManager::applyPendingCalibration() {
    if (!pendingCalibration_) return;
    if (*pendingCalibration_) {
        startRobotCalibration();
    } else {
        endRobotCalibration();
    }
}

void RobotManager::loadKestAimAnimation() {
    const auto bundle = ResourceBundle::nativeResourceBundle();
    const QString path = bundle ? bundle->pathForResource(QStringLiteral("kest_arrows"), QStringLiteral("json")) : QString();
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QJsonDocument animation = QJsonDocument::fromJson(file.readAll());
    // Text that fails to parse gives a null document, which is no array either, so broken JSON
    // also ends here and leaves the earlier animation in place.
    if (!animation.isArray()) {
        log(QStringLiteral("The Kest's aim animation is not a list of animations"));
        return;
    }
    kestAimAnimation_ = animation.array();
    // The robot keeps the aim animation in its first slot; nothing follows it yet.
    if (robot_) robot_->saveLedMatrixAnimations({});
}

// Only the first step: the north yaw arrives in magnetometerNorthYawNoticed, the robot turns, and
// after a pause its heading is reset. isAutoAiming_ stays set until headingReset reports success
// or headingAnswered a failure.
void RobotManager::autoAimRobot() {
    if (!shouldRunRobotCommand() || !robot_) return;
    isAutoAiming_ = true;
    robot_->magnetometerCalibrateToNorth();
}

// One notice serves two listeners: the auto aim, if one is under way, and a running program, which
// gets the yaw without the device's heading added.
void RobotManager::magnetometerNorthYawNoticed(std::optional<std::int64_t> yawDirection) {
    autoAimTowardsNorth(yawDirection);
    ProgramController* const program = executingProgram();
    if (yawDirection && program) program->magnetometerComplete(*yawDirection);
}

// Turns the robot to the device's direction, measured from north: device heading 30 and yaw 45
// give 75. Without a delegate the device counts as facing 0.
void RobotManager::autoAimTowardsNorth(std::optional<std::int64_t> yawDirection) {
    if (!isAutoAiming_ || !yawDirection || !robot_) return;
    const std::int64_t deviceHeading = autoAimDelegate_ ? autoAimDelegate_->deviceHeading() : 0;
    robot_->setHeading(normalizedHeading(deviceHeading + *yawDirection));
    // Once the robot has turned, where it faces becomes its heading 0.
    autoAimSettling_.start(autoAimSettling, [this] {
        // The robot may have been lost during the pause, so it is tested again.
        if (!robot_) return;
        robot_->resetHeading();
        robot_->turnOnLights();
    });
}

// Resets made for calibration or a program arrive here too and are ignored unless auto aim runs.
// The flag is cleared before the delegate is told, so a new aim started from that call keeps its
// own flag.
void RobotManager::headingReset() {
    if (!isAutoAiming_) return;
    isAutoAiming_ = false;
    if (autoAimDelegate_) autoAimDelegate_->autoAimRobotSuccess();
}

// An answer without an error is not yet success, which only headingReset reports.
void RobotManager::headingAnswered(const RobotError& error) {
    if (!error || !isAutoAiming_) return;
    isAutoAiming_ = false;
    if (autoAimDelegate_) autoAimDelegate_->autoAimRobotFailure();
}

// The wish is recorded even without a robot. The switch itself is not held back by
// shouldRunRobotCommand, but the lights' return is, since it goes through turnOnRobotLights.
void RobotManager::enableColorDetection(bool enabled) {
    colorDetectionEnabled_ = enabled;
    if (enabled) {
        if (robot_) {
            robot_->startSensors();
            robot_->enableColorDetection(true);
        }
        return;
    }
    if (robot_) {
        robot_->stopSensors();
        robot_->enableColorDetection(false);
    }
    // Detection drove the lights; they come back once the robot has taken the switch.
    lightsAfterColorDetection_.start(MainQueue::Duration::zero(), [this] { turnOnRobotLights(); });
}

void RobotManager::sendColorData(const RobotColorData& color) {
    if (sensorDelegate_) sensorDelegate_->colorDataReceived(color);
}

// False once the robot is gone, because resetRobotFields sets the type back to RobotTypeNone.
bool RobotManager::isConnectedRobotQvx() const { return robotType_ == RobotTypeQVX; }

// Judges the type passed in, not the connected robot, so it needs no connection.
bool RobotManager::isNebrithRobot(int robotType) {
    return robotType == RobotTypeTX4 || robotType == RobotTypeTX5D || robotType == RobotTypeM4K4 ||
           robotType == RobotTypeM4P7;
}

// This and the two queries below ask discovery, so they answer without a robot as well.
bool RobotManager::isBluetoothEnabled() const { return discovery_.isBluetoothEnabled(); }

bool RobotManager::isBluetoothAuthorized() const { return discovery_.isBluetoothAuthorized(); }

bool RobotManager::supportsBLE() const { return discovery_.supportsBLE(); }

}  // namespace kuldar
