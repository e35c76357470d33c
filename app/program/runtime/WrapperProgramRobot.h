/*
 * Declares the robot a running program commands, in the form that hands its operations to a
 * KuldarQuevToy. Program code holds it as a ProgramRobot obtained from make(), so it depends on
 * the interface and not on the wrapper's type. The adapter shares ownership of the wrapper, and
 * the wrapper is its only data. A new operation needs its declaration here, matching the
 * interface, and a forwarding body in the source file.
 */
#pragma once

#include "app/program/runtime/ProgramRobot.h"

#include <memory>

namespace kuldar {

// A forward declaration is enough here: a shared_ptr may hold an incomplete type, and it learns
// how to delete the object where it is first given one. Only the source file, which calls the
// wrapper's methods, needs the full class.
class KuldarQuevToy;

// A running program's robot operations on the connected robot's wrapper, each passed on as it is
// with no unsupported callback. Main thread.
class WrapperProgramRobot final : public ProgramRobot {
public:
    // None for no wrapper.
    static std::shared_ptr<ProgramRobot> make(std::shared_ptr<KuldarQuevToy> wrapper);
    // Public because std::make_shared, used by make(), must be able to reach it. It does not test
    // the pointer, so code constructing the adapter directly must pass a wrapper that is not null.
    explicit WrapperProgramRobot(std::shared_ptr<KuldarQuevToy> wrapper) : wrapper_(std::move(wrapper)) {}

    // The two rollStart overloads differ only in their last parameter. Changing either type can
    // redirect existing calls to the other or make them ambiguous.
    void rollStart(std::int64_t heading, std::int64_t speed, bool reverse) override;
    void rollStart(std::int64_t heading, std::int64_t speed, float time) override;
    void driveStart(std::int64_t heading, std::int64_t speed, double distance) override;
    void rollStop(std::int64_t heading) override;
    void setHeading(std::int64_t heading) override;
    void resetHeading() override;
    void setStabilization(bool on) override;
    // Like the other operations, it returns nothing, so a caller learns of no failure through this
    // interface's result.
    void setRawMotor(std::uint8_t leftMode, std::int64_t leftSpeed, std::uint8_t rightMode,
                     std::int64_t rightSpeed) override;
    void setHeadRotation(std::int64_t degrees) override;
    void setShoulderMode(std::uint64_t legActionId) override;
    void setLed(const QString& name, std::int64_t red, std::int64_t green, std::int64_t blue,
                bool isUserColor) override;
    void setMainLed(std::int64_t red, std::int64_t green, std::int64_t blue, bool isUserColor) override;
    void setFrontLed(std::int64_t red, std::int64_t green, std::int64_t blue) override;
    void setBackLed(std::int64_t red, std::int64_t green, std::int64_t blue) override;
    void setBackLedBrightness(std::int64_t brightness) override;
    void setHeadLedsBrightness(std::int64_t brightness) override;
    void setHoloProjectorLedsBrightness(std::int64_t brightness) override;
    void setLogicDisplayLedsBrightness(std::int64_t brightness) override;
    void setVolume(std::int64_t volume) override;
    void playSound(const QString& sound, bool interrupt) override;
    void playAnimation(std::int64_t animationId) override;
    void startRobotToRobotInfraredBroadcasting(std::int64_t farChannel, std::int64_t nearChannel) override;
    void stopRobotToRobotInfraredBroadcasting() override;
    void startRobotToRobotInfraredFollowing(std::int64_t farChannel, std::int64_t nearChannel) override;
    void stopRobotToRobotInfraredFollowing() override;
    void startRobotToRobotInfraredEvading(std::int64_t farChannel, std::int64_t nearChannel) override;
    void stopRobotToRobotInfraredEvading() override;
    void sendRobotToRobotInfraredMessage(std::int64_t code, std::int64_t intensity) override;
    void listenForRobotToRobotInfraredMessage(const std::vector<std::int64_t>& channels,
                                              std::int64_t duration) override;
    void magnetometerCalibrateToNorth() override;
    void resetLedMatrix() override;
    void setLedMatrixFrameRotation(std::uint64_t rotation) override;
    void setLedMatrixPixel(std::int64_t x, std::int64_t y, std::int64_t red, std::int64_t green,
                           std::int64_t blue) override;
    void drawLedMatrixLine(std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY,
                           std::int64_t red, std::int64_t green, std::int64_t blue) override;
    void drawLedMatrixFill(std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY,
                           std::int64_t red, std::int64_t green, std::int64_t blue) override;
    void setLedMatrixSingleCharacter(const QString& text, std::int64_t red, std::int64_t green,
                                     std::int64_t blue) override;
    void setLedMatrixTextScrolling(std::int64_t red, std::int64_t green, std::int64_t blue, std::int64_t speed,
                                   bool loop, const QString& text) override;
    void playLedMatrixAnimation(std::int64_t index, bool isLooping) override;
    void pauseLedMatrix() override;
    void resumeLedMatrix() override;
    void overrideMatrixAnimationGlobalSettingsWithSpeedFps(std::int64_t speedFps, std::uint64_t transition) override;
    void saveLedMatrixAnimations(const QJsonArray& animations) override;
    void setActiveColorPalette(const std::vector<std::uint8_t>& rgbIndexBytes) override;

private:
    // Shared, so the wrapper lives at least as long as this adapter, even when its other owners
    // let go of it first. It is set in the constructor and must not be null, since the operations
    // use it unchecked.
    std::shared_ptr<KuldarQuevToy> wrapper_;
};

}  // namespace kuldar
