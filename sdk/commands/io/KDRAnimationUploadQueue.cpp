#include "sdk/commands/io/KDRAnimationUploadQueue.h"

#include <utility>

void KDRAnimationUploadQueue::uploadStarted()
{
    std::lock_guard lock(mutex_);
    queuedFrames_.clear();
    queuedAnimations_.clear();
    setError_.reset();
}

void KDRAnimationUploadQueue::frameSent(uint16_t frameIndex)
{
    std::lock_guard lock(mutex_);
    queuedFrames_.push_back(frameIndex);
}

void KDRAnimationUploadQueue::animationSent(uint8_t animationIndex)
{
    std::lock_guard lock(mutex_);
    queuedAnimations_.push_back(animationIndex);
}

void KDRAnimationUploadQueue::addAnimationFrameSavedResponseListener(
    const std::shared_ptr<KDRAnimationFrameSavedResponse>& listener)
{
    frameListeners_.add(listener);
}

void KDRAnimationUploadQueue::removeAnimationFrameSavedResponseListener(
    const std::weak_ptr<KDRAnimationFrameSavedResponse>& listener)
{
    frameListeners_.remove(listener);
}

void KDRAnimationUploadQueue::addAnimationSavedResponseListener(
    const std::shared_ptr<KDRAnimationSavedResponse>& listener)
{
    animationListeners_.add(listener);
}

void KDRAnimationUploadQueue::removeAnimationSavedResponseListener(
    const std::weak_ptr<KDRAnimationSavedResponse>& listener)
{
    animationListeners_.remove(listener);
}

void KDRAnimationUploadQueue::addAnimationSetSavedResponseListener(
    const std::shared_ptr<KDRAnimationSetSavedResponse>& listener)
{
    setListeners_.add(listener);
}

void KDRAnimationUploadQueue::removeAnimationSetSavedResponseListener(
    const std::weak_ptr<KDRAnimationSetSavedResponse>& listener)
{
    setListeners_.remove(listener);
}

void KDRAnimationUploadQueue::saveCompressedFramePlayer64BitFrameResponseReceivedWithError(
    const std::optional<KDRError>& error, uint8_t)
{
    frameAnswered(error);
}

void KDRAnimationUploadQueue::saveCompressedFramePlayer16BitFrameResponseReceivedWithArgs(
    const std::shared_ptr<const KDRIoSaveCompressedFramePlayer16BitFrameResponseArgs>&,
    const std::optional<KDRError>& error, uint8_t)
{
    frameAnswered(error);
}

void KDRAnimationUploadQueue::saveCompressedFramePlayerAnimationWithoutFramesResponseReceivedWithArgs(
    const std::shared_ptr<const KDRIoSaveCompressedFramePlayerAnimationWithoutFramesResponseArgs>&,
    const std::optional<KDRError>& error, uint8_t)
{
    animationAnswered(error);
}

void KDRAnimationUploadQueue::noteFailure(const std::optional<KDRError>& error)
{
    if (error && !setError_) {
        setError_ = error;
    }
}

// An answer with nothing waiting belongs to no upload of ours.
void KDRAnimationUploadQueue::frameAnswered(const std::optional<KDRError>& error)
{
    uint16_t frameIndex = 0;
    {
        std::lock_guard lock(mutex_);
        if (queuedFrames_.empty()) {
            return;
        }
        frameIndex = queuedFrames_.front();
        queuedFrames_.pop_front();
        noteFailure(error);
    }
    frameListeners_.forEach([&](const auto& listener) { listener->animationFrameSavedForIndex(frameIndex, error); });
}

void KDRAnimationUploadQueue::animationAnswered(const std::optional<KDRError>& error)
{
    uint8_t animationIndex = 0;
    std::optional<std::optional<KDRError>> setSettled;
    {
        std::lock_guard lock(mutex_);
        if (queuedAnimations_.empty()) {
            return;
        }
        animationIndex = queuedAnimations_.front();
        queuedAnimations_.pop_front();
        noteFailure(error);
        if (queuedAnimations_.empty()) {
            setSettled = std::exchange(setError_, std::nullopt);
        }
    }
    animationListeners_.forEach(
        [&](const auto& listener) { listener->animationSavedForIndex(animationIndex, error); });
    if (setSettled) {
        setListeners_.forEach([&](const auto& listener) { listener->animationSetSavedWithError(*setSettled); });
    }
}
