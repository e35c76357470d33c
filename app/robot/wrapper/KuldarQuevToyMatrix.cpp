// The LED-matrix operations of the wrapper: the Kest's drawing, characters, scrolling text,
// rotation and global animation settings, and the stored animations of the Kest and the rover
// (playing, pausing and uploading them).
#include "app/robot/wrapper/KuldarQuevAnimationRecord.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyGate.h"
#include "app/robot/wrapper/KuldarQuevToyOwner.h"
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/controls/KDRAnimationControl.h"
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar {

namespace {

// The Kest's frame player keeps its aim animation in slot 0.
constexpr std::int64_t kAimAnimationSlot = 0;

}  // namespace

// Coordinates and colour arrive as 64-bit numbers and go out as one byte each. The gate picks the
// target, and unsupported is handed to it for a toy without the command. The other drawing methods
// here follow the same pattern.
void KuldarQuevToy::setLedMatrixPixel(std::int64_t x, std::int64_t y, std::int64_t red, std::int64_t green,
                                      std::int64_t blue, const UnsupportedCallback& unsupported)
{
    // The lambda captures the arguments by reference, so it is valid only while this call runs; a
    // gate that stored it for later would read dead variables.
    gate::sendOr<KDRIoSetCompressedFramePlayerPixel>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.setCompressedFramePlayerPixelWithX(gate::cutTo8(x), gate::cutTo8(y), gate::cutTo8(red),
                                                   gate::cutTo8(green), gate::cutTo8(blue), target);
    });
}

void KuldarQuevToy::drawLedMatrixLine(std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY,
                                      std::int64_t red, std::int64_t green, std::int64_t blue,
                                      const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoDrawCompressedFramePlayerLine>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        // The command takes the start point, the end point, the colour and then the target. All
        // seven numbers have the same type, so a swapped pair would still compile.
        command.drawCompressedFramePlayerLineWithStartXLocation(gate::cutTo8(startX), gate::cutTo8(startY),
                                                                gate::cutTo8(endX), gate::cutTo8(endY),
                                                                gate::cutTo8(red), gate::cutTo8(green),
                                                                gate::cutTo8(blue), target);
    });
}

void KuldarQuevToy::drawLedMatrixFill(std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY,
                                      std::int64_t red, std::int64_t green, std::int64_t blue,
                                      const UnsupportedCallback& unsupported)
{
    // Takes the same seven numbers in the same order as drawLedMatrixLine; only the command type
    // asked of the toy and the call made on it differ.
    gate::sendOr<KDRIoDrawCompressedFramePlayerFill>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.drawCompressedFramePlayerFillWithStartXLocation(gate::cutTo8(startX), gate::cutTo8(startY),
                                                                gate::cutTo8(endX), gate::cutTo8(endY),
                                                                gate::cutTo8(red), gate::cutTo8(green),
                                                                gate::cutTo8(blue), target);
    });
}

void KuldarQuevToy::setLedMatrixSingleCharacter(const QString& text, std::int64_t red, std::int64_t green,
                                                std::int64_t blue, const UnsupportedCallback& unsupported)
{
    // This test has to come before text.front(), which must not be called on an empty string.
    // Empty text therefore ends in the caller's callback, even on a toy that has the command.
    if (text.isEmpty()) {
        gate::unsupported(unsupported);
        return;
    }
    // Only the first UTF-16 unit is used, and the cast keeps its low 8 bits: "A" (U+0041) gives
    // 65, while the euro sign (U+20AC) gives 0xAC, or 172. Anything after the first character is
    // ignored.
    const auto character = static_cast<std::uint8_t>(text.front().unicode());
    gate::sendOr<KDRIoSetCompressedFramePlayerSingleCharacter>(
        unsupported, toy_, [&](const auto& command, uint8_t target) {
            command.setCompressedFramePlayerSingleCharacterWithRed(gate::cutTo8(red), gate::cutTo8(green),
                                                                   gate::cutTo8(blue), character, target);
        });
}

void KuldarQuevToy::setLedMatrixTextScrolling(std::int64_t red, std::int64_t green, std::int64_t blue,
                                              std::int64_t speed, bool loop, const QString& text,
                                              const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoSetCompressedFramePlayerTextScrolling>(
        unsupported, toy_, [&](const auto& command, uint8_t target) {
            // Unlike the single character, the text goes out whole. toStdString encodes it as
            // UTF-8, so a letter such as é takes two bytes, and a limit counted in characters
            // would not match one counted in bytes.
            command.setCompressedFramePlayerTextScrollingWithRed(gate::cutTo8(red), gate::cutTo8(green),
                                                                 gate::cutTo8(blue), gate::cutTo8(speed), loop,
                                                                 text.toStdString(), target);
        });
}

void KuldarQuevToy::setLedMatrixFrameRotation(std::uint64_t rotation, const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoSetCompressedFramePlayerFrameRotation>(
        unsupported, toy_, [&](const auto& command, uint8_t target) {
            // The rotation is passed on as it came, neither narrowed nor checked against a range
            // here.
            command.setCompressedFramePlayerFrameRotationWithFrameRotation(rotation, target);
        });
}

void KuldarQuevToy::overrideMatrixAnimationGlobalSettingsWithSpeedFps(std::int64_t speedFps, std::uint64_t transition,
                                                                     const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoOverrideCompressedFramePlayerAnimationGlobalSettings>(
        unsupported, toy_, [&](const auto& command, uint8_t target) {
            // The speed is narrowed to a byte, while the transition keeps its full width.
            command.overrideCompressedFramePlayerAnimationGlobalSettingsWithSpeedFps(gate::cutTo8(speedFps),
                                                                                     transition, target);
        });
}

// Both play methods end here. The slot is the player's own number, so any shift for the Kest must
// be made by the caller beforehand.
void KuldarQuevToy::startLedMatrixAnimation(std::int64_t slot, bool isLooping, const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoPlayCompressedFramePlayerAnimationWithLoopOption>(
        unsupported, toy_, [&](const auto& command, uint8_t target) {
            command.playCompressedFramePlayerAnimationWithLoopOptionWithAnimationIndex(gate::cutTo8(slot), isLooping,
                                                                                        target);
        });
}

void KuldarQuevToy::playLedMatrixAnimation(std::int64_t index, bool isLooping, const UnsupportedCallback& unsupported)
{
    // On a Kest a program's index moves up by one, because slot 0 belongs to the aim animation:
    // index 0 plays slot 1 and index 3 plays slot 4. On other robots index 3 stays slot 3. The
    // owner is asked on each call, so the answer follows the robot connected at that moment.
    startLedMatrixAnimation(owner_.isConnectedRobotKest() ? index + 1 : index, isLooping, unsupported);
}

void KuldarQuevToy::playKestAimAnimationIsLooping(bool isLooping, const UnsupportedCallback& unsupported)
{
    // Goes straight to startLedMatrixAnimation. Through playLedMatrixAnimation the Kest's shift
    // would turn slot 0 into slot 1, a program's first animation.
    startLedMatrixAnimation(kAimAnimationSlot, isLooping, unsupported);
}

void KuldarQuevToy::pauseLedMatrix(const UnsupportedCallback& unsupported)
{
    // Nothing is remembered in this method about the animation being paused, so resumeLedMatrix
    // sends its command without checking that a pause came before.
    gate::sendOr<KDRIoPauseCompressedFramePlayerAnimation>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.pauseCompressedFramePlayerAnimationWithTarget(target);
    });
}

void KuldarQuevToy::resumeLedMatrix(const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoResumeCompressedFramePlayerAnimation>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.resumeCompressedFramePlayerAnimationWithTarget(target);
    });
}

void KuldarQuevToy::resetLedMatrix(const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRIoResetCompressedFramePlayerAnimation>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.resetCompressedFramePlayerAnimationWithTarget(target);
    });
}

// Without an aim animation (its resource missing or unreadable) the given animations go alone,
// from slot 0: the upload still succeeds, and only the Kest's slot arithmetic is off by one.
void KuldarQuevToy::saveLedMatrixAnimations(const QJsonArray& animations, const UnsupportedCallback& unsupported)
{
    // Uploading goes through the toy's animation control instead of a single gate command, so
    // support is tested by hand here.
    auto* const hasAnimations = gate::controls<KDRToyHasAnimationControlProtocol>(toy_);
    // A toy without the protocol and a control of another type both give a null pointer, so the
    // one check below covers both cases.
    const auto control =
        hasAnimations ? std::dynamic_pointer_cast<KDRAnimationControl>(hasAnimations->getAnimationControl()) : nullptr;
    if (!control) {
        gate::unsupported(unsupported);
        return;
    }
    std::vector<KDRAnimation> uploads;
    // The aim animation has to be first in the list, since playLedMatrixAnimation counts on it
    // filling slot 0. With two animations given, three are uploaded: aim in slot 0, the program's
    // own in slots 1 and 2.
    const QJsonArray aim = owner_.kestAimAnimation();
    // Only the first record of the owner's array is used. Without the empty check, an empty object
    // would be converted and uploaded in its place.
    if (!aim.isEmpty()) uploads.push_back(animationFromRecord(aim.first().toObject()));
    // The order of the array decides the slots, so no entry may be skipped or sorted. An entry
    // that is not a JSON object reaches animationFromRecord as an empty object and still takes its
    // place.
    for (const auto& animation : animations) uploads.push_back(animationFromRecord(animation.toObject()));
    // The whole set is handed over in one call, after every record has been converted.
    control->saveAnimations(uploads);
}

}  // namespace kuldar
