#pragma once

#include "sdk/commands/io/KDRAnimationUploadQueue.h"
#include "sdk/controls/KDRAnimation.h"
#include "sdk/controls/KDRFrame.h"
#include "sdk/core/KDRAnimationControlProtocol.h"
#include "sdk/core/KDRToy.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Stores a set of LED-matrix animations in a robot's frame player: clears what the robot has
// stored, sends every frame as four bit planes of palette indexes (64-bit planes for an 8 x 8
// matrix, 16-bit ones for a 4 x 4 one), tells the robot which frames make up each animation and
// saves each animation's header. Everything goes out at once; the robot's answers, counted by
// the upload queue, tell the listeners which frames and animations it has stored, and finally
// that the set is stored or which error it met (a time-out when the robot stops answering).
class KDRAnimationControl final : public KDRAnimationControlProtocol {
public:
    // The toy owns the control; the control only refers to it.
    static std::shared_ptr<KDRAnimationControl> initWithToy(const std::shared_ptr<KDRToy>& toy);
    explicit KDRAnimationControl(std::weak_ptr<KDRToy> toy);

    // Listens to the answers to frame and header saves and to the delete-all, of the forms the
    // toy offers. Again has no further effect.
    void initializeOnConnect() override;

    // Animation i of the list (at most 255) becomes the robot's animation i; frames are numbered
    // from 0 across the whole set. For each animation the robot receives its frames, then their
    // assignment, then its header.
    void saveAnimations(const std::vector<KDRAnimation>& animations);
    // Pixel k of a plane: column by column from the left, each column from its bottom row up.
    // Pixels beyond the plane's width are left out. Nothing is sent, and nothing awaited, when
    // the toy saves frames of neither width.
    void saveAnimationFrame(const KDRFrame& frame, uint16_t index);
    // In pieces of at most 150 frame indexes, each with its start position in the list.
    void assignAnimationFrames(const std::vector<uint16_t>& frameIndexes, uint8_t animationIndex);

    // Removes and answers the first element of the list, or none when it is empty.
    template <class List>
    static std::optional<typename List::value_type> deque(List& list)
    {
        if (list.empty()) {
            return std::nullopt;
        }
        auto first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }

    void addAnimationSetSavedResponseListener(const std::shared_ptr<KDRAnimationSetSavedResponse>& listener);
    void removeAnimationSetSavedResponseListener(const std::weak_ptr<KDRAnimationSetSavedResponse>& listener);
    void addAnimationSavedResponseListener(const std::shared_ptr<KDRAnimationSavedResponse>& listener);
    void removeAnimationSavedResponseListener(const std::weak_ptr<KDRAnimationSavedResponse>& listener);
    void addAnimationFrameSavedResponseListener(const std::shared_ptr<KDRAnimationFrameSavedResponse>& listener);
    void removeAnimationFrameSavedResponseListener(const std::weak_ptr<KDRAnimationFrameSavedResponse>& listener);

    const std::weak_ptr<KDRToy>& toy() const { return toy_; }

private:
    void saveAnimation(const KDRAnimation& animation, uint8_t animationIndex, uint16_t& nextFrameIndex);

    const std::weak_ptr<KDRToy> toy_;
    // Listens to the toy's command objects, which hold it weakly.
    const std::shared_ptr<KDRAnimationUploadQueue> queue_ = std::make_shared<KDRAnimationUploadQueue>();
};
