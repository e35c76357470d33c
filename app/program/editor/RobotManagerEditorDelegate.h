#pragma once

#include "app/program/editor/EditorRobotDelegate.h"

namespace kuldar {

class RobotManager;

// The editor page's robot requests carried out by the robot manager's screen commands, which act
// only while a robot is ready (an LED-matrix animation is saved to the robot, then played); the
// page's animation library is the LED-matrix animation library once it has been read.
class RobotManagerEditorDelegate : public EditorRobotDelegate {
public:
    explicit RobotManagerEditorDelegate(RobotManager& robotManager) : robotManager_(robotManager) {}

    // The page names a robot animation by its number, as a number or its decimal text.
    static std::optional<qint64> animationIdOf(const QString& asset);

    void turnOnRobotLights() override;
    void turnOffRobotLights() override;
    void setRobotMainLED(const QColor& color, bool isUserColor) override;
    void setRobotFrontLED(const QColor& color) override;
    void setRobotBackLED(const QColor& color) override;
    void setRobotBackLEDBrightness(qint64 brightness) override;
    void setRobotHeadLED(qint64 level) override;
    void setRobotHoloProjectorLED(qint64 brightness) override;
    void setRobotLogicDisplayLEDs(qint64 brightness) override;
    void setRobotLED(const QString& name, const QColor& color) override;
    void playLedMatrixAnimation(const QJsonObject& animation) override;
    void playAnimationWithAsset(const QString& asset) override;
    void stopAnimation() override;
    void playSoundWithAsset(const QString& sound, bool interrupt) override;
    void stopSound() override;
    void enableColorDetection(bool enabled) override;
    std::optional<QJsonValue> matrixAnimations() const override;

private:
    RobotManager& robotManager_;
};

}  // namespace kuldar
