#pragma once

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace kuldar {

// What the editor page asks of the robot manager (its screen commands, which act only while a
// robot is ready) and of the LED-matrix animation library. The application installs its own
// (EditorBridgeServices); tests record the calls. Main thread only.
class EditorRobotDelegate {
public:
    virtual ~EditorRobotDelegate() = default;

    virtual void turnOnRobotLights() = 0;
    virtual void turnOffRobotLights() = 0;
    virtual void setRobotMainLED(const QColor& color, bool isUserColor) = 0;
    virtual void setRobotFrontLED(const QColor& color) = 0;
    virtual void setRobotBackLED(const QColor& color) = 0;
    virtual void setRobotBackLEDBrightness(qint64 brightness) = 0;
    virtual void setRobotHeadLED(qint64 level) = 0;
    virtual void setRobotHoloProjectorLED(qint64 brightness) = 0;
    virtual void setRobotLogicDisplayLEDs(qint64 brightness) = 0;
    // The named LEDs of the newer robots ("LEFT_HEADLIGHT", ...).
    virtual void setRobotLED(const QString& name, const QColor& color) = 0;

    // An LED-matrix animation record ("frames", "palette", "fps", "transition").
    virtual void playLedMatrixAnimation(const QJsonObject& animation) = 0;
    // One of the robot's own animations, as the page names it.
    virtual void playAnimationWithAsset(const QString& asset) = 0;
    virtual void stopAnimation() = 0;
    virtual void playSoundWithAsset(const QString& sound, bool interrupt) = 0;
    virtual void stopSound() = 0;
    virtual void enableColorDetection(bool enabled) = 0;

    // The LED-matrix animation library as JSON, once it has been read; none before.
    virtual std::optional<QJsonValue> matrixAnimations() const = 0;
};

}  // namespace kuldar
