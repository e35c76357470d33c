/*
 * Turns a running program's robot commands into calls on the robot's wrapper. A program gets its
 * robot from make(), which yields the adapter only when there is a wrapper to talk to; from then
 * on each operation makes one call of the same name on wrapper_, with its arguments in the order
 * received. The adapter keeps no state besides that pointer, so nothing is queued, clamped, merged
 * or remembered between calls. Code that needs limits or ordering must have them in the caller or
 * in the wrapper.
 */
#include "app/program/runtime/WrapperProgramRobot.h"

#include "app/robot/wrapper/KuldarQuevToy.h"

namespace kuldar {

// Tests for null here because the operations below dereference wrapper_ without a check. No
// wrapper therefore gives a null robot, which the caller must test for, rather than an adapter
// that fails at its first command.
std::shared_ptr<ProgramRobot> WrapperProgramRobot::make(std::shared_ptr<KuldarQuevToy> wrapper)
{
    if (!wrapper) return nullptr;
    return std::make_shared<WrapperProgramRobot>(std::move(wrapper));
}

// The type of the third argument alone picks between this overload and the timed one. A bool lands
// here and a float in the other, while a plain int or double converts equally well to both and
// does not compile, so callers must pass the exact type.
void WrapperProgramRobot::rollStart(std::int64_t heading, std::int64_t speed, bool reverse)
{
    wrapper_->rollStart(heading, speed, reverse);
}

// The time must remain a float on its way through: the wrapper's call is chosen by the same
// overload rules, and a bool in its place would turn a duration into the reverse flag.
void WrapperProgramRobot::rollStart(std::int64_t heading, std::int64_t speed, float time)
{
    wrapper_->rollStart(heading, speed, time);
}

// Has a name of its own, so its double distance never competes with the bool and float forms of
// rollStart.
void WrapperProgramRobot::driveStart(std::int64_t heading, std::int64_t speed, double distance)
{
    wrapper_->driveStart(heading, speed, distance);
}

void WrapperProgramRobot::rollStop(std::int64_t heading)
{
    wrapper_->rollStop(heading);
}

void WrapperProgramRobot::setHeading(std::int64_t heading)
{
    wrapper_->setHeading(heading);
}

void WrapperProgramRobot::resetHeading()
{
    wrapper_->resetHeading();
}

void WrapperProgramRobot::setStabilization(bool on)
{
    wrapper_->setStabilization(on);
}

// Mode and speed come in pairs, left before right. The integer types convert into each other
// silently, so a mode swapped with a speed would still compile, and a speed passed as a mode would
// be cut to eight bits: 256 would become 0.
void WrapperProgramRobot::setRawMotor(std::uint8_t leftMode, std::int64_t leftSpeed, std::uint8_t rightMode,
                                      std::int64_t rightSpeed)
{
    wrapper_->setRawMotor(leftMode, leftSpeed, rightMode, rightSpeed);
}

void WrapperProgramRobot::setHeadRotation(std::int64_t degrees)
{
    wrapper_->setHeadRotation(degrees);
}

void WrapperProgramRobot::setShoulderMode(std::uint64_t legActionId)
{
    wrapper_->setShoulderMode(legActionId);
}

// The name goes on as given, with no lookup here, so an unknown one is for the wrapper to deal
// with.
void WrapperProgramRobot::setLed(const QString& name, std::int64_t red, std::int64_t green, std::int64_t blue,
                                 bool isUserColor)
{
    wrapper_->setLed(name, red, green, blue, isUserColor);
}

void WrapperProgramRobot::setMainLed(std::int64_t red, std::int64_t green, std::int64_t blue, bool isUserColor)
{
    wrapper_->setMainLed(red, green, blue, isUserColor);
}

void WrapperProgramRobot::setFrontLed(std::int64_t red, std::int64_t green, std::int64_t blue)
{
    wrapper_->setFrontLed(red, green, blue);
}

void WrapperProgramRobot::setBackLed(std::int64_t red, std::int64_t green, std::int64_t blue)
{
    wrapper_->setBackLed(red, green, blue);
}

// Brightness is not limited on the way: 300 reaches the wrapper as 300.
void WrapperProgramRobot::setBackLedBrightness(std::int64_t brightness)
{
    wrapper_->setBackLedBrightness(brightness);
}

void WrapperProgramRobot::setHeadLedsBrightness(std::int64_t brightness)
{
    wrapper_->setHeadLedsBrightness(brightness);
}

void WrapperProgramRobot::setHoloProjectorLedsBrightness(std::int64_t brightness)
{
    wrapper_->setHoloProjectorLedsBrightness(brightness);
}

void WrapperProgramRobot::setLogicDisplayLedsBrightness(std::int64_t brightness)
{
    wrapper_->setLogicDisplayLedsBrightness(brightness);
}

void WrapperProgramRobot::setVolume(std::int64_t volume)
{
    wrapper_->setVolume(volume);
}

void WrapperProgramRobot::playSound(const QString& sound, bool interrupt)
{
    wrapper_->playSound(sound, interrupt);
}

void WrapperProgramRobot::playAnimation(std::int64_t animationId)
{
    wrapper_->playAnimation(animationId);
}

// The far channel comes before the near one, here as in following and evading. Both have the same
// type, so the compiler does not notice a swap.
void WrapperProgramRobot::startRobotToRobotInfraredBroadcasting(std::int64_t farChannel, std::int64_t nearChannel)
{
    wrapper_->startRobotToRobotInfraredBroadcasting(farChannel, nearChannel);
}

// No record is kept of whether broadcasting was started, so a stop without a start is passed on
// too.
void WrapperProgramRobot::stopRobotToRobotInfraredBroadcasting()
{
    wrapper_->stopRobotToRobotInfraredBroadcasting();
}

void WrapperProgramRobot::startRobotToRobotInfraredFollowing(std::int64_t farChannel, std::int64_t nearChannel)
{
    wrapper_->startRobotToRobotInfraredFollowing(farChannel, nearChannel);
}

void WrapperProgramRobot::stopRobotToRobotInfraredFollowing()
{
    wrapper_->stopRobotToRobotInfraredFollowing();
}

void WrapperProgramRobot::startRobotToRobotInfraredEvading(std::int64_t farChannel, std::int64_t nearChannel)
{
    wrapper_->startRobotToRobotInfraredEvading(farChannel, nearChannel);
}

void WrapperProgramRobot::stopRobotToRobotInfraredEvading()
{
    wrapper_->stopRobotToRobotInfraredEvading();
}

void WrapperProgramRobot::sendRobotToRobotInfraredMessage(std::int64_t code, std::int64_t intensity)
{
    wrapper_->sendRobotToRobotInfraredMessage(code, intensity);
}

// The channel list is handed on by reference, in its given order, with duplicates kept and an
// empty list not filtered out.
void WrapperProgramRobot::listenForRobotToRobotInfraredMessage(const std::vector<std::int64_t>& channels,
                                                               std::int64_t duration)
{
    wrapper_->listenForRobotToRobotInfraredMessage(channels, duration);
}

void WrapperProgramRobot::magnetometerCalibrateToNorth()
{
    wrapper_->magnetometerCalibrateToNorth();
}

void WrapperProgramRobot::resetLedMatrix()
{
    wrapper_->resetLedMatrix();
}

void WrapperProgramRobot::setLedMatrixFrameRotation(std::uint64_t rotation)
{
    wrapper_->setLedMatrixFrameRotation(rotation);
}

void WrapperProgramRobot::setLedMatrixPixel(std::int64_t x, std::int64_t y, std::int64_t red, std::int64_t green,
                                            std::int64_t blue)
{
    wrapper_->setLedMatrixPixel(x, y, red, green, blue);
}

// The start point comes first, then the end point, then the colour. All seven values share one
// type, so only their order tells a coordinate from a colour.
void WrapperProgramRobot::drawLedMatrixLine(std::int64_t startX, std::int64_t startY, std::int64_t endX,
                                            std::int64_t endY, std::int64_t red, std::int64_t green,
                                            std::int64_t blue)
{
    wrapper_->drawLedMatrixLine(startX, startY, endX, endY, red, green, blue);
}

void WrapperProgramRobot::drawLedMatrixFill(std::int64_t startX, std::int64_t startY, std::int64_t endX,
                                            std::int64_t endY, std::int64_t red, std::int64_t green,
                                            std::int64_t blue)
{
    wrapper_->drawLedMatrixFill(startX, startY, endX, endY, red, green, blue);
}

void WrapperProgramRobot::setLedMatrixSingleCharacter(const QString& text, std::int64_t red, std::int64_t green,
                                                      std::int64_t blue)
{
    wrapper_->setLedMatrixSingleCharacter(text, red, green, blue);
}

// The text comes last here but first in setLedMatrixSingleCharacter; keep each order when adding a
// call.
void WrapperProgramRobot::setLedMatrixTextScrolling(std::int64_t red, std::int64_t green, std::int64_t blue,
                                                    std::int64_t speed, bool loop, const QString& text)
{
    wrapper_->setLedMatrixTextScrolling(red, green, blue, speed, loop, text);
}

void WrapperProgramRobot::playLedMatrixAnimation(std::int64_t index, bool isLooping)
{
    wrapper_->playLedMatrixAnimation(index, isLooping);
}

void WrapperProgramRobot::pauseLedMatrix()
{
    wrapper_->pauseLedMatrix();
}

// Passed on whether or not pauseLedMatrix() came before, since the adapter does not track a pause.
void WrapperProgramRobot::resumeLedMatrix()
{
    wrapper_->resumeLedMatrix();
}

void WrapperProgramRobot::overrideMatrixAnimationGlobalSettingsWithSpeedFps(std::int64_t speedFps,
                                                                            std::uint64_t transition)
{
    wrapper_->overrideMatrixAnimationGlobalSettingsWithSpeedFps(speedFps, transition);
}

void WrapperProgramRobot::saveLedMatrixAnimations(const QJsonArray& animations)
{
    wrapper_->saveLedMatrixAnimations(animations);
}

void WrapperProgramRobot::setActiveColorPalette(const std::vector<std::uint8_t>& rgbIndexBytes)
{
    wrapper_->setActiveColorPalette(rgbIndexBytes);
}

}  // namespace kuldar
