/*
 * Declares the robot's operations as one-way orders: each returns nothing, so a caller learns
 * neither the outcome nor a failure from the call. The operations are pure virtual, so a concrete
 * robot class must define them all, including those its robot lacks, and adding one here breaks
 * every such class until it follows. Most numbers come as 64-bit integers, which leaves any
 * narrowing to the implementation.
 */
#pragma once

#include <QJsonArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace kuldar {

// The robot operations a running program's _Toy calls, as the connected robot's wrapper offers
// them (KuldarQuevToy: WrapperProgramRobot passes each on). The bridge passes no unsupported
// callback, so an operation the robot cannot do does nothing. Main thread.
class ProgramRobot {
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~ProgramRobot() = default;

    // Motion.
    virtual void rollStart(std::int64_t heading, std::int64_t speed, bool reverse) = 0;
    // Differs from the overload above only in its third argument, so that argument must be exactly
    // a bool or a float. rollStart(0, 100, 1.5f) picks this one, while 1.5 or 1 is ambiguous and
    // does not compile.
    virtual void rollStart(std::int64_t heading, std::int64_t speed, float time) = 0;
    virtual void driveStart(std::int64_t heading, std::int64_t speed, double distance) = 0;
    virtual void rollStop(std::int64_t heading) = 0;
    virtual void setHeading(std::int64_t heading) = 0;
    virtual void resetHeading() = 0;
    virtual void setStabilization(bool on) = 0;
    // The arguments go by side, mode before speed, left before right. A mode is a single byte, so
    // a wider value has to be checked before the call or it is cut silently.
    virtual void setRawMotor(std::uint8_t leftMode, std::int64_t leftSpeed, std::uint8_t rightMode,
                             std::int64_t rightSpeed) = 0;
    virtual void setHeadRotation(std::int64_t degrees) = 0;
    virtual void setShoulderMode(std::uint64_t legActionId) = 0;

    // Lights.
    virtual void setLed(const QString& name, std::int64_t red, std::int64_t green, std::int64_t blue,
                        bool isUserColor) = 0;
    virtual void setMainLed(std::int64_t red, std::int64_t green, std::int64_t blue, bool isUserColor) = 0;
    // Unlike the two calls above, the front and back lights take no isUserColor flag.
    virtual void setFrontLed(std::int64_t red, std::int64_t green, std::int64_t blue) = 0;
    virtual void setBackLed(std::int64_t red, std::int64_t green, std::int64_t blue) = 0;
    virtual void setBackLedBrightness(std::int64_t brightness) = 0;
    virtual void setHeadLedsBrightness(std::int64_t brightness) = 0;
    virtual void setHoloProjectorLedsBrightness(std::int64_t brightness) = 0;
    virtual void setLogicDisplayLedsBrightness(std::int64_t brightness) = 0;

    // Sounds and the droids' animations.
    virtual void setVolume(std::int64_t volume) = 0;
    virtual void playSound(const QString& sound, bool interrupt) = 0;
    virtual void playAnimation(std::int64_t animationId) = 0;

    // Robot-to-robot infrared and the magnetometer.
    virtual void startRobotToRobotInfraredBroadcasting(std::int64_t farChannel, std::int64_t nearChannel) = 0;
    virtual void stopRobotToRobotInfraredBroadcasting() = 0;
    // The far channel comes before the near one in broadcasting, following and evading alike. Both
    // have the same type, so swapping them compiles without a warning.
    virtual void startRobotToRobotInfraredFollowing(std::int64_t farChannel, std::int64_t nearChannel) = 0;
    virtual void stopRobotToRobotInfraredFollowing() = 0;
    virtual void startRobotToRobotInfraredEvading(std::int64_t farChannel, std::int64_t nearChannel) = 0;
    virtual void stopRobotToRobotInfraredEvading() = 0;
    virtual void sendRobotToRobotInfraredMessage(std::int64_t code, std::int64_t intensity) = 0;
    // Several channels go in one call, and nothing is returned: a message that is heard has to
    // reach the program by another way.
    virtual void listenForRobotToRobotInfraredMessage(const std::vector<std::int64_t>& channels,
                                                      std::int64_t duration) = 0;
    virtual void magnetometerCalibrateToNorth() = 0;

    // The LED matrix.
    virtual void resetLedMatrix() = 0;
    virtual void setLedMatrixFrameRotation(std::uint64_t rotation) = 0;
    virtual void setLedMatrixPixel(std::int64_t x, std::int64_t y, std::int64_t red, std::int64_t green,
                                   std::int64_t blue) = 0;
    // Seven arguments of one type, so only their order tells them apart: start, end, then colour.
    // For example 0, 0, 7, 7, 255, 0, 0 runs from (0, 0) to (7, 7) with red 255. The fill below
    // uses the same order.
    virtual void drawLedMatrixLine(std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY,
                                   std::int64_t red, std::int64_t green, std::int64_t blue) = 0;
    virtual void drawLedMatrixFill(std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY,
                                   std::int64_t red, std::int64_t green, std::int64_t blue) = 0;
    virtual void setLedMatrixSingleCharacter(const QString& text, std::int64_t red, std::int64_t green,
                                             std::int64_t blue) = 0;
    // The text comes last here but first in the single-character call, and the speed follows the
    // colour directly as a fourth integer.
    virtual void setLedMatrixTextScrolling(std::int64_t red, std::int64_t green, std::int64_t blue, std::int64_t speed,
                                           bool loop, const QString& text) = 0;
    virtual void playLedMatrixAnimation(std::int64_t index, bool isLooping) = 0;
    virtual void pauseLedMatrix() = 0;
    virtual void resumeLedMatrix() = 0;
    virtual void overrideMatrixAnimationGlobalSettingsWithSpeedFps(std::int64_t speedFps, std::uint64_t transition) = 0;
    virtual void saveLedMatrixAnimations(const QJsonArray& animations) = 0;

    // The colours the program listens for: index, red, green, blue a colour.
    virtual void setActiveColorPalette(const std::vector<std::uint8_t>& rgbIndexBytes) = 0;
};

}  // namespace kuldar
