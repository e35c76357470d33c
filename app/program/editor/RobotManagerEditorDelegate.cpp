/*
 * Passes the editor page's robot requests on to the robot manager. They go through unchanged,
 * except that a robot animation's text is first turned into a number, and that the animation
 * library comes from the shared loader instead of the manager. The manager is held by reference
 * and has to outlive this object.
 */
#include "app/program/editor/RobotManagerEditorDelegate.h"

#include "app/program/runtime/MatrixAnimationLibrary.h"
#include "app/program/runtime/MatrixAnimationLoader.h"
#include "app/robot/RobotManager.h"

namespace kuldar {

// Spaces around the number are dropped, so " 42 " gives 42. Empty text, "4.5" and a number too
// large for 64 bits give none; a negative number is passed on as it is.
std::optional<qint64> RobotManagerEditorDelegate::animationIdOf(const QString& asset) {
    bool isNumber = false;
    const qint64 id = asset.trimmed().toLongLong(&isNumber);
    if (!isNumber) return std::nullopt;
    return id;
}

void RobotManagerEditorDelegate::turnOnRobotLights() { robotManager_.turnOnRobotLights(); }

void RobotManagerEditorDelegate::turnOffRobotLights() { robotManager_.turnOffRobotLights(); }

void RobotManagerEditorDelegate::setRobotMainLED(const QColor& color, bool isUserColor) { robotManager_.setRobotMainLED(color, isUserColor); }

void RobotManagerEditorDelegate::setRobotFrontLED(const QColor& color) { robotManager_.setRobotFrontLED(color); }

void RobotManagerEditorDelegate::setRobotBackLED(const QColor& color) { robotManager_.setRobotBackLED(color); }

void RobotManagerEditorDelegate::setRobotBackLEDBrightness(qint64 brightness) { robotManager_.setRobotBackLEDBrightness(brightness); }

void RobotManagerEditorDelegate::setRobotHeadLED(qint64 level) { robotManager_.setRobotHeadLED(level); }

void RobotManagerEditorDelegate::setRobotHoloProjectorLED(qint64 brightness) { robotManager_.setRobotHoloProjectorLED(brightness); }

void RobotManagerEditorDelegate::setRobotLogicDisplayLEDs(qint64 brightness) { robotManager_.setRobotLogicDisplayLEDs(brightness); }

void RobotManagerEditorDelegate::setRobotLED(const QString& name, const QColor& color) { robotManager_.setRobotLED(name, color); }

void RobotManagerEditorDelegate::playLedMatrixAnimation(const QJsonObject& animation) {
    robotManager_.playLedMatrixAnimation(animation);
}

void RobotManagerEditorDelegate::playAnimationWithAsset(const QString& asset) {
    // Text that is not a whole number sends nothing to the robot, and the page is not told.
    if (const std::optional<qint64> id = animationIdOf(asset)) robotManager_.playAnimationWithAsset(*id);
}

void RobotManagerEditorDelegate::stopAnimation() { robotManager_.stopAnimation(); }

void RobotManagerEditorDelegate::playSoundWithAsset(const QString& sound, bool interrupt) { robotManager_.playSoundWithAsset(sound, interrupt); }

void RobotManagerEditorDelegate::stopSound() { robotManager_.stopSound(); }

void RobotManagerEditorDelegate::enableColorDetection(bool enabled) { robotManager_.enableColorDetection(enabled); }

std::optional<QJsonValue> RobotManagerEditorDelegate::matrixAnimations() const {
    // There are two ways to end with none: the loader has no library to give, or its text is
    // turned down by the check below.
    const std::optional<QString> library = MatrixAnimationLoader::sharedInstance().matrixAnimations();
    // The library is downloaded text: only a JSON array or object goes to the page.
    return library ? MatrixAnimationLibrary::forPage(*library) : std::nullopt;
}

}  // namespace kuldar
