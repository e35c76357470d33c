#pragma once

// The acknowledgements of an LED-matrix animation upload. An upload sends every frame save (48 or
// 77) and every animation header (65) at once and learns which ones the robot has stored only by
// counting the answers: each answer to a frame save settles the oldest frame still waiting, each
// answer to a header the oldest animation, and the set is settled when no animation is left
// waiting. A failed answer settles its entry too, with the robot's error, so that one refused
// frame or header cannot leave the upload, and whoever waits for it, waiting for ever; the set
// then reports the first error among its frames and animations. An answer without a payload
// counts like any other. Answers to frame assignments (64) are not counted.
//
// Uploads follow each other while answers of the last one may still be on their way. Answers
// carry nothing that names their request, but the robot answers one processor's requests in
// order, so each waiting entry is tagged with its upload: what an earlier upload left waiting
// takes that upload's late answers and tells no one. The delete-all (53) that opens an upload is
// its fence: once it is answered, no answer of an earlier upload can come any more, and the
// entries those left waiting are dropped. Without a delete-all nothing can tell late answers
// from new ones, and the upload forgets what was waiting instead.
//
// A robot that stops answering fails the upload: when no answer has come for kAnswerWait while
// the upload still waits, each waiting frame and animation, and the set, are settled with a
// time-out error (code kTimedOut), and answers that come later tell no one.
//
// The upload adds the queue as a response listener of its command objects, and tells it when it
// starts and what it has sent, in the order it sent it. Uploads start on the main queue.
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/core/KDRError.h"
#include "sdk/core/KDRWeakSet.h"

#include "link/platform/MainQueue.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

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

class KDRAnimationUploadQueue final
    : public std::enable_shared_from_this<KDRAnimationUploadQueue>,
      public KDRIoSaveCompressedFramePlayer64BitFrameResponseReceived,
      public KDRIoSaveCompressedFramePlayer16BitFrameResponseReceived,
      public KDRIoSaveCompressedFramePlayerAnimationWithoutFramesResponseReceived,
      public KDRIoDeleteAllCompressedFramePlayerAnimationsAndFramesResponseReceived {
public:
    static constexpr std::chrono::seconds kAnswerWait{5};
    static constexpr int32_t kTimedOut = -1;

    // A new upload starts; fenced when it opens with a delete-all, whose answer the queue then
    // awaits (call it before sending the delete-all).
    void uploadStarted(bool fenced);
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
    void deleteAllCompressedFramePlayerAnimationsAndFramesResponseReceivedWithError(
        const std::optional<KDRError>& error, uint8_t source) override;

private:
    template <class Index>
    struct Waiting {
        uint32_t upload;
        Index index;
    };
    // What the time-out settles, taken out under the mutex and told outside it.
    struct Expired {
        std::vector<uint16_t> frames;
        std::vector<uint8_t> animations;
        bool set = false;
    };

    void frameAnswered(const std::optional<KDRError>& error);
    void animationAnswered(const std::optional<KDRError>& error);
    // Keeps the set's first failure; the caller holds the mutex.
    void noteFailure(const std::optional<KDRError>& error);
    // True when the entry belongs to the upload that listeners wait for; the caller holds the mutex.
    template <class Index>
    bool isCurrent(const Waiting<Index>& entry) const
    {
        return entry.upload == upload_ && !timedOut_;
    }
    template <class Index>
    bool currentIsWaiting(const std::deque<Waiting<Index>>& entries) const
    {
        return !entries.empty() && isCurrent(entries.back());
    }
    // The caller holds the mutex.
    void armTimeOut(kuldar::MainQueue::Duration delay);
    void checkTimeOut();
    Expired expireCurrentUpload();

    // Answers may come on the link core's thread while requests go out on the main queue.
    std::mutex mutex_;
    uint32_t upload_ = 0;
    bool timedOut_ = false;
    bool setSettled_ = true;
    std::deque<Waiting<uint16_t>> queuedFrames_;
    std::deque<Waiting<uint8_t>> queuedAnimations_;
    // Uploads whose delete-all is not answered yet, oldest first.
    std::deque<uint32_t> fences_;
    std::optional<KDRError> setError_;
    kuldar::MainQueue::TimePoint lastAnswer_{};
    kuldar::MainQueue::TaskId timeOutTask_ = 0;
    KDRWeakSet<KDRAnimationFrameSavedResponse> frameListeners_;
    KDRWeakSet<KDRAnimationSavedResponse> animationListeners_;
    KDRWeakSet<KDRAnimationSetSavedResponse> setListeners_;
};
