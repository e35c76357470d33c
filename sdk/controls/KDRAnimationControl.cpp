/*
 * Uploads a set of animations as a run of commands and leaves the robot's answers to the upload
 * queue. saveAnimations clears the robot's store and then walks the list; each animation sends its
 * frames, their assignment and its header, while one frame counter runs on through the whole set.
 * Frames and headers are announced to the queue just before their commands go out.
 * initializeOnConnect has to come first, since it is what attaches the queue to the toy's command
 * objects.
 */
#include "sdk/controls/KDRAnimationControl.h"

#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/controls/KDRControlCall.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

using BitPlanes = std::array<uint64_t, 4>;

// Also the width of uint64_t: shifting by 64 or more would be undefined, so bitPlanesOf stops at
// this pixel.
constexpr std::size_t kWidestPlane = 64;
constexpr std::size_t kFramesPerAssignment = 150;
// The list lengths the robot's fields can carry.
constexpr std::size_t kMaxAnimations = 256;
constexpr std::size_t kMaxFrames = 65536;
constexpr std::size_t kMaxColors = 256;

// Plane b holds bit b of every pixel's palette index, pixel k at bit k. A frame whose rows differ
// in length leaves the pixels it lacks at index 0.
BitPlanes bitPlanesOf(const KDRFrame& frame)
{
    BitPlanes planes{};
    const auto& rows = frame.pixels();
    std::size_t pixel = 0;
    for (std::size_t column = 0; column < rows.size(); ++column) {
        // Walks a column from its bottom row up. In an 8 x 8 frame pixel 0 is rows[7][0], pixel 7
        // is rows[0][0] and pixel 8 is rows[7][1]. The test reads row before lowering it, so the
        // unsigned counter ends the loop at 0 without being used after it wraps.
        for (std::size_t row = rows[column].size(); row-- > 0; ++pixel) {
            if (pixel >= kWidestPlane) {
                return planes;
            }
            // Guards rows of unequal length. The loop header still advances pixel after continue,
            // so the pixels that follow keep their places.
            if (row >= rows.size() || column >= rows[row].size()) {
                continue;
            }
            const uint8_t colorIndex = rows[row][column];
            for (std::size_t bit = 0; bit < planes.size(); ++bit) {
                // Index 5 (binary 0101) at pixel 3 sets bit 3 in planes 0 and 2. Bits above the
                // lowest four are dropped, which is why a palette index has to be below 16.
                planes[bit] |= static_cast<uint64_t>((colorIndex >> bit) & 1U) << pixel;
            }
        }
    }
    return planes;
}

// Components outside 0 to 1 are held at the nearest end, so that no byte wraps.
uint8_t colorByteOf(double component)
{
    const double scaled = std::trunc(component * 255);
    // Written as a negated test so that NaN also ends here; converting NaN to an integer would be
    // undefined. Within the range the fraction is cut off: 0.5 gives 127.5 and then 127.
    if (!(scaled > 0)) {
        return 0;
    }
    return scaled >= 255 ? 255 : static_cast<uint8_t>(scaled);
}

std::vector<uint8_t> paletteBytesOf(const std::vector<KDRAnimation::Color>& palette)
{
    // The remainder equals the uint8_t count that saveAnimation puts in the header, so count and
    // bytes agree: 3 colours give 9 bytes, and 256 give none with a count of 0.
    const std::size_t colors = palette.size() % kMaxColors;
    std::vector<uint8_t> bytes;
    bytes.reserve(3 * colors);
    for (std::size_t color = 0; color < colors; ++color) {
        bytes.push_back(colorByteOf(palette[color].red));
        bytes.push_back(colorByteOf(palette[color].green));
        bytes.push_back(colorByteOf(palette[color].blue));
    }
    return bytes;
}

}  // namespace

std::shared_ptr<KDRAnimationControl> KDRAnimationControl::initWithToy(const std::shared_ptr<KDRToy>& toy)
{
    return std::make_shared<KDRAnimationControl>(toy);
}

KDRAnimationControl::KDRAnimationControl(std::weak_ptr<KDRToy> toy) : toy_(std::move(toy)) {}

// Attaches the one queue to each answering command the toy offers; a command it lacks is passed
// over. Without a living toy nothing is attached.
void KDRAnimationControl::initializeOnConnect()
{
    const auto toy = toy_.lock();
    if (!toy) {
        return;
    }
    if (const auto frames = KDRToyPlainCommandObject<KDRIoSaveCompressedFramePlayer16BitFrame>(*toy)) {
        frames->addSaveCompressedFramePlayer16BitFrameResponseListener(queue_);
    }
    if (const auto frames = KDRToyPlainCommandObject<KDRIoSaveCompressedFramePlayer64BitFrame>(*toy)) {
        frames->addSaveCompressedFramePlayer64BitFrameResponseListener(queue_);
    }
    if (const auto headers = KDRToyPlainCommandObject<KDRIoSaveCompressedFramePlayerAnimationWithoutFrames>(*toy)) {
        headers->addSaveCompressedFramePlayerAnimationWithoutFramesResponseListener(queue_);
    }
    if (const auto deleteAll = KDRToyPlainCommandObject<KDRIoDeleteAllCompressedFramePlayerAnimationsAndFrames>(*toy)) {
        deleteAll->addDeleteAllCompressedFramePlayerAnimationsAndFramesResponseListener(queue_);
    }
}

void KDRAnimationControl::saveAnimations(const std::vector<KDRAnimation>& animations)
{
    const bool fenced = KDRControlCallPlain<KDRIoDeleteAllCompressedFramePlayerAnimationsAndFrames>(
        toy_, [&](const KDRIoDeleteAllCompressedFramePlayerAnimationsAndFrames& command, uint8_t target) {
            // The queue is told before the command leaves, so that an answer cannot find it still
            // in the state of an earlier upload.
            queue_->uploadStarted(true);
            command.deleteAllCompressedFramePlayerAnimationsAndFramesWithTarget(target);
        });
    // The callback above does not run when the toy is gone or has no delete-all command, so the
    // upload is started here instead, with false to say that no delete-all was sent.
    if (!fenced) {
        queue_->uploadStarted(false);
    }
    // Passed by reference through every saveAnimation call: if the first animation has 3 frames it
    // takes 0 to 2, and the second starts at 3.
    uint16_t nextFrameIndex = 0;
    const std::size_t count = animations.size() % kMaxAnimations;
    for (std::size_t index = 0; index < count; ++index) {
        saveAnimation(animations[index], static_cast<uint8_t>(index), nextFrameIndex);
    }
}

void KDRAnimationControl::saveAnimation(const KDRAnimation& animation, uint8_t animationIndex,
                                        uint16_t& nextFrameIndex)
{
    const auto palette = paletteBytesOf(animation.palette());
    // Matches the uint16_t frame count in the header, so the number announced is the number of
    // frames walked here.
    const std::size_t frameCount = animation.frames().size() % kMaxFrames;
    std::vector<uint16_t> frameIndexes;
    frameIndexes.reserve(frameCount);
    for (std::size_t frame = 0; frame < frameCount; ++frame) {
        frameIndexes.push_back(nextFrameIndex);
        saveAnimationFrame(animation.frames()[frame], nextFrameIndex);
        ++nextFrameIndex;
    }
    assignAnimationFrames(frameIndexes, animationIndex);
    // Only a header that goes out is awaited.
    KDRControlCallPlain<KDRIoSaveCompressedFramePlayerAnimationWithoutFrames>(
        toy_, [&](const KDRIoSaveCompressedFramePlayerAnimationWithoutFrames& command, uint8_t target) {
            // Announced inside the callback, so a header the toy cannot send leaves nothing
            // pending.
            queue_->animationSent(animationIndex);
            command.saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex(
                animationIndex, static_cast<uint8_t>(animation.speed()), animation.isTransitioning(),
                static_cast<uint8_t>(animation.palette().size()), palette, static_cast<uint16_t>(frameCount), target);
        });
}

void KDRAnimationControl::saveAnimationFrame(const KDRFrame& frame, uint16_t index)
{
    const BitPlanes planes = bitPlanesOf(frame);
    // The 64-bit form is tried first and its result tells whether the toy offers it. A toy with
    // both forms therefore gets one command for the frame, not two.
    const bool wide = KDRControlCallPlain<KDRIoSaveCompressedFramePlayer64BitFrame>(
        toy_, [&](const KDRIoSaveCompressedFramePlayer64BitFrame& command, uint8_t target) {
            queue_->frameSent(index);
            command.saveCompressedFramePlayer64BitFrameWithFrameIndex(index, planes[0], planes[1], planes[2],
                                                                      planes[3], target);
        });
    if (wide) {
        return;
    }
    // Narrowing keeps pixels 0 to 15 of each plane, which is the whole of a 4 x 4 frame; a larger
    // frame loses its later pixels.
    KDRControlCallPlain<KDRIoSaveCompressedFramePlayer16BitFrame>(
        toy_, [&](const KDRIoSaveCompressedFramePlayer16BitFrame& command, uint8_t target) {
            queue_->frameSent(index);
            command.saveCompressedFramePlayer16BitFrameWithFrameIndex(
                index, static_cast<uint16_t>(planes[0]), static_cast<uint16_t>(planes[1]),
                static_cast<uint16_t>(planes[2]), static_cast<uint16_t>(planes[3]), target);
        });
}

void KDRAnimationControl::assignAnimationFrames(const std::vector<uint16_t>& frameIndexes, uint8_t animationIndex)
{
    // A list of 320 indexes goes out as pieces starting at 0, 150 and 300, with 150, 150 and 20
    // entries. An empty list sends nothing.
    for (std::size_t start = 0; start < frameIndexes.size(); start += kFramesPerAssignment) {
        const auto first = frameIndexes.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = first + static_cast<std::ptrdiff_t>(std::min(kFramesPerAssignment, frameIndexes.size() - start));
        const std::vector<uint16_t> piece(first, last);
        KDRControlCallPlain<KDRIoAssignCompressedFramePlayerFramesToAnimation>(
            toy_, [&](const KDRIoAssignCompressedFramePlayerFramesToAnimation& command, uint8_t target) {
                command.assignCompressedFramePlayerFramesToAnimationWithAnimationIndex(
                    animationIndex, static_cast<uint16_t>(start), piece, target);
            });
    }
}

// This and the other listener methods only forward: the queue keeps the listeners because it is
// the object that receives the robot's answers.
void KDRAnimationControl::addAnimationSetSavedResponseListener(
    const std::shared_ptr<KDRAnimationSetSavedResponse>& listener)
{
    queue_->addAnimationSetSavedResponseListener(listener);
}

void KDRAnimationControl::removeAnimationSetSavedResponseListener(
    const std::weak_ptr<KDRAnimationSetSavedResponse>& listener)
{
    queue_->removeAnimationSetSavedResponseListener(listener);
}

void KDRAnimationControl::addAnimationSavedResponseListener(const std::shared_ptr<KDRAnimationSavedResponse>& listener)
{
    queue_->addAnimationSavedResponseListener(listener);
}

void KDRAnimationControl::removeAnimationSavedResponseListener(
    const std::weak_ptr<KDRAnimationSavedResponse>& listener)
{
    queue_->removeAnimationSavedResponseListener(listener);
}

void KDRAnimationControl::addAnimationFrameSavedResponseListener(
    const std::shared_ptr<KDRAnimationFrameSavedResponse>& listener)
{
    queue_->addAnimationFrameSavedResponseListener(listener);
}

void KDRAnimationControl::removeAnimationFrameSavedResponseListener(
    const std::weak_ptr<KDRAnimationFrameSavedResponse>& listener)
{
    queue_->removeAnimationFrameSavedResponseListener(listener);
}
