/*
 * Matches the robot's unlabelled answers to the requests of an upload purely by position. Starting
 * an upload raises a running number, and each sent frame or animation is appended to its deque
 * tagged with that number. An answer pops the front entry under the mutex, and listeners hear of
 * it only if the entry's number is still the current one. The answer to a delete-all prunes
 * entries of earlier uploads, and a task on the main queue settles whatever is still waiting once
 * the robot has been silent too long. Requests must be reported in the order they are sent, after
 * the start of their upload.
 */
#include "sdk/commands/io/KDRAnimationUploadQueue.h"

#include <utility>

namespace {

KDRError timeOutError()
{
    return KDRError{KDRError::sdkDomain, KDRAnimationUploadQueue::kTimedOut,
                    "The robot stopped answering the animation upload."};
}

// Without an installed main queue there is no clock: answers are still matched, but no time-out is
// armed.
std::optional<kuldar::MainQueue::TimePoint> mainQueueNow()
{
    if (!kuldar::MainQueue::isInstalled()) {
        return std::nullopt;
    }
    return kuldar::MainQueue::shared().now();
}

}  // namespace

void KDRAnimationUploadQueue::uploadStarted(bool fenced)
{
    std::lock_guard lock(mutex_);
    // Raising the number is enough to make every entry already queued stop being current.
    ++upload_;
    timedOut_ = false;
    setSettled_ = false;
    setError_.reset();
    if (fenced) {
        fences_.push_back(upload_);
    } else {
        queuedFrames_.clear();
        queuedAnimations_.clear();
        fences_.clear();
    }
    // The silence is measured from the start of this upload, so an old answer time cannot expire
    // it early.
    if (const auto now = mainQueueNow()) {
        lastAnswer_ = *now;
        armTimeOut(kAnswerWait);
    }
}

void KDRAnimationUploadQueue::frameSent(uint16_t frameIndex)
{
    std::lock_guard lock(mutex_);
    queuedFrames_.push_back({upload_, frameIndex});
}

void KDRAnimationUploadQueue::animationSent(uint8_t animationIndex)
{
    std::lock_guard lock(mutex_);
    queuedAnimations_.push_back({upload_, animationIndex});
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

// The frame index in the payload is not consulted; the answer settles the oldest waiting frame
// whatever it carries.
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

// Everything sent before the fence has been answered by now, or never will be.
void KDRAnimationUploadQueue::deleteAllCompressedFramePlayerAnimationsAndFramesResponseReceivedWithError(
    const std::optional<KDRError>&, uint8_t)
{
    // The error is ignored, so a refused delete-all still acts as a fence. For example, with fence
    // 2 and frames tagged 1, 1, 2 waiting, the two tagged 1 are dropped and the one tagged 2
    // stays.
    std::lock_guard lock(mutex_);
    if (const auto now = mainQueueNow()) {
        lastAnswer_ = *now;
    }
    // An unfenced upload clears the fences, so a delete-all answer from before it finds none and
    // drops nothing.
    if (fences_.empty()) {
        return;
    }
    const uint32_t fence = fences_.front();
    fences_.pop_front();
    while (!queuedFrames_.empty() && queuedFrames_.front().upload < fence) {
        queuedFrames_.pop_front();
    }
    while (!queuedAnimations_.empty() && queuedAnimations_.front().upload < fence) {
        queuedAnimations_.pop_front();
    }
}

void KDRAnimationUploadQueue::noteFailure(const std::optional<KDRError>& error)
{
    if (error && !setError_) {
        setError_ = error;
    }
}

// An answer with nothing waiting belongs to no upload of ours; one to an entry of an earlier or
// timed-out upload is that upload's and tells no one.
void KDRAnimationUploadQueue::frameAnswered(const std::optional<KDRError>& error)
{
    uint16_t frameIndex = 0;
    {
        // The inner scope releases the mutex before listeners run; a listener that called back
        // into the queue would otherwise deadlock on this non-recursive mutex.
        std::lock_guard lock(mutex_);
        if (const auto now = mainQueueNow()) {
            lastAnswer_ = *now;
        }
        if (queuedFrames_.empty()) {
            return;
        }
        const Waiting<uint16_t> entry = queuedFrames_.front();
        // Popped before the check, since a stale entry must use up its answer too or the following
        // answers would shift.
        queuedFrames_.pop_front();
        if (!isCurrent(entry)) {
            return;
        }
        frameIndex = entry.index;
        noteFailure(error);
    }
    frameListeners_.forEach([&](const auto& listener) { listener->animationFrameSavedForIndex(frameIndex, error); });
}

void KDRAnimationUploadQueue::animationAnswered(const std::optional<KDRError>& error)
{
    uint8_t animationIndex = 0;
    // The outer optional tells whether this answer settled the set, the inner one holds the set's
    // error, empty on success.
    std::optional<std::optional<KDRError>> setSettled;
    {
        std::lock_guard lock(mutex_);
        if (const auto now = mainQueueNow()) {
            lastAnswer_ = *now;
        }
        if (queuedAnimations_.empty()) {
            return;
        }
        const Waiting<uint8_t> entry = queuedAnimations_.front();
        queuedAnimations_.pop_front();
        if (!isCurrent(entry)) {
            return;
        }
        animationIndex = entry.index;
        noteFailure(error);
        // Entries are appended in upload order, so looking at the last one suffices. With
        // animations 0 and 1 waiting, the answer to 0 leaves 1 at the back; the answer to 1
        // empties the deque and settles the set.
        if (!currentIsWaiting(queuedAnimations_)) {
            setSettled_ = true;
            setSettled = std::exchange(setError_, std::nullopt);
        }
    }
    animationListeners_.forEach(
        [&](const auto& listener) { listener->animationSavedForIndex(animationIndex, error); });
    if (setSettled) {
        setListeners_.forEach([&](const auto& listener) { listener->animationSetSavedWithError(*setSettled); });
    }
}

void KDRAnimationUploadQueue::armTimeOut(kuldar::MainQueue::Duration delay)
{
    auto& mainQueue = kuldar::MainQueue::shared();
    if (timeOutTask_ != 0) {
        mainQueue.cancel(timeOutTask_);
    }
    // The weak pointer keeps a pending task from prolonging the queue's life. The queue must be
    // owned by a shared_ptr, or the lock fails and the check never runs.
    timeOutTask_ = mainQueue.postAfter(delay, [weakSelf = weak_from_this()] {
        if (const auto self = weakSelf.lock()) {
            self->checkTimeOut();
        }
    });
}

// The wait counts from the last answer of any upload: a robot still working through an earlier
// upload's requests has not stopped answering.
void KDRAnimationUploadQueue::checkTimeOut()
{
    Expired expired;
    {
        std::lock_guard lock(mutex_);
        // This task has already fired, so its id is forgotten before armTimeOut could try to
        // cancel it.
        timeOutTask_ = 0;
        if (timedOut_ || (!currentIsWaiting(queuedFrames_) && !currentIsWaiting(queuedAnimations_))) {
            return;
        }
        const auto silence = kuldar::MainQueue::shared().now() - lastAnswer_;
        if (silence < kAnswerWait) {
            // Answers only update lastAnswer_ and do not move the timer. If the last one came 3 s
            // after the start, the check at 5 s sees 2 s of silence and waits 3 s more.
            armTimeOut(kAnswerWait - silence);
            return;
        }
        expired = expireCurrentUpload();
    }
    const KDRError error = timeOutError();
    for (const uint16_t frame : expired.frames) {
        frameListeners_.forEach([&](const auto& listener) { listener->animationFrameSavedForIndex(frame, error); });
    }
    for (const uint8_t animation : expired.animations) {
        animationListeners_.forEach([&](const auto& listener) { listener->animationSavedForIndex(animation, error); });
    }
    if (expired.set) {
        setListeners_.forEach([&](const auto& listener) { listener->animationSetSavedWithError(error); });
    }
}

// The entries stay queued, to take their late answers without telling anyone.
KDRAnimationUploadQueue::Expired KDRAnimationUploadQueue::expireCurrentUpload()
{
    Expired expired;
    for (const auto& entry : queuedFrames_) {
        if (isCurrent(entry)) {
            expired.frames.push_back(entry.index);
        }
    }
    for (const auto& entry : queuedAnimations_) {
        if (isCurrent(entry)) {
            expired.animations.push_back(entry.index);
        }
    }
    // A set that has already been reported, or has no animation waiting, is not reported again
    // when only frames expire.
    expired.set = !setSettled_ && !expired.animations.empty();
    setSettled_ = true;
    setError_.reset();
    // Set only after the loops, because isCurrent is false for every entry once this flag is up.
    timedOut_ = true;
    return expired;
}
