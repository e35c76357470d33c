#pragma once

// The acknowledgements of an LED-matrix animation upload. An upload sends every frame save (48 or
// 77) and every animation header (65) at once and learns which ones the robot has stored only by
// counting the answers: each answer to a frame save settles the oldest frame still waiting, each
// answer to a header the oldest animation, and the set is settled when no animation is left
// waiting. A failed answer settles its entry too, with the robot's error, so that one refused
// frame or header cannot leave the upload, and whoever waits for it, waiting for ever; the set
// then reports the first error among its frames and animations. Answers to frame assignments
// (64) are not counted.
//
// The upload adds the queue as a response listener of its frame-save and header command objects,
// and tells it when it starts and what it has sent, in the order it sent it.
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/core/KDRError.h"
#include "sdk/core/KDRWeakSet.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class KDRAnimationFrameSavedResponse {
public:
    virtual ~KDRAnimationFrameSavedResponse() = default;
    virtual void animationFrameSavedForIndex(uint16_t frameIndex, const std::optional<KDRError>& error) = 0;
};

class KDRAnimationSavedResponse {
public:
    virtual ~KDRAnimationSavedResponse() = default;
    virtual void animationSavedForIndex(uint8_t animationIndex, const std::optional<KDRError>& error) = 0;
};

class KDRAnimationSetSavedResponse {
public:
    virtual ~KDRAnimationSetSavedResponse() = default;
    virtual void animationSetSavedWithError(const std::optional<KDRError>& error) = 0;
};

class KDRAnimationUploadQueue final : public KDRIoSaveCompressedFramePlayer64BitFrameResponseReceived,
                                      public KDRIoSaveCompressedFramePlayer16BitFrameResponseReceived,
                                      public KDRIoSaveCompressedFramePlayerAnimationWithoutFramesResponseReceived {
public:
    // A new upload starts. Whatever an earlier upload still has waiting, and its failure, is
    // forgotten: answers that never came (a lost link, a dropped response) would otherwise take
    // the new upload's answers, and its set would never be settled.
    void uploadStarted();
    // Called as each request goes out.
    void frameSent(uint16_t frameIndex);
    void animationSent(uint8_t animationIndex);

    void addAnimationFrameSavedResponseListener(const std::shared_ptr<KDRAnimationFrameSavedResponse>& listener);
    void removeAnimationFrameSavedResponseListener(const std::weak_ptr<KDRAnimationFrameSavedResponse>& listener);
    void addAnimationSavedResponseListener(const std::shared_ptr<KDRAnimationSavedResponse>& listener);
    void removeAnimationSavedResponseListener(const std::weak_ptr<KDRAnimationSavedResponse>& listener);
    void addAnimationSetSavedResponseListener(const std::shared_ptr<KDRAnimationSetSavedResponse>& listener);
    void removeAnimationSetSavedResponseListener(const std::weak_ptr<KDRAnimationSetSavedResponse>& listener);

    void saveCompressedFramePlayer64BitFrameResponseReceivedWithError(const std::optional<KDRError>& error,
                                                                      uint8_t source) override;
    void saveCompressedFramePlayer16BitFrameResponseReceivedWithArgs(
        const std::shared_ptr<const KDRIoSaveCompressedFramePlayer16BitFrameResponseArgs>& args,
        const std::optional<KDRError>& error, uint8_t source) override;
    void saveCompressedFramePlayerAnimationWithoutFramesResponseReceivedWithArgs(
        const std::shared_ptr<const KDRIoSaveCompressedFramePlayerAnimationWithoutFramesResponseArgs>& args,
        const std::optional<KDRError>& error, uint8_t source) override;

private:
    void frameAnswered(const std::optional<KDRError>& error);
    void animationAnswered(const std::optional<KDRError>& error);
    // Keeps the set's first failure; the caller holds the mutex.
    void noteFailure(const std::optional<KDRError>& error);

    // Answers may come on the link core's thread while requests go out on the main queue.
    std::mutex mutex_;
    std::deque<uint16_t> queuedFrames_;
    std::deque<uint8_t> queuedAnimations_;
    std::optional<KDRError> setError_;
    KDRWeakSet<KDRAnimationFrameSavedResponse> frameListeners_;
    KDRWeakSet<KDRAnimationSavedResponse> animationListeners_;
    KDRWeakSet<KDRAnimationSetSavedResponse> setListeners_;
};
