/*
 * Moves index_ along the sub-steps, each success event starting the next one, until the group
 * itself succeeds. A non-fatal failure sets index_ back and performs the group again while retries
 * are left. Finished sub-steps stay in steps_, because a retry runs the same objects once more.
 */
#include "firmware/engine/PerformMultiStep.h"

#include "link/util/Log.h"

namespace firmware_updater {

PerformMultiStep::PerformMultiStep() : Step(std::chrono::seconds(5)) {}

void PerformMultiStep::addStep(std::unique_ptr<Step> step)
{
    steps_.push_back(std::move(step));
}

uint32_t PerformMultiStep::remaining() const
{
    // With three sub-steps this is 3 - (-1) = 4 before the start, 3 during the first and 0 after
    // the last.
    return static_cast<uint32_t>(static_cast<int32_t>(steps_.size()) - index_);
}

void PerformMultiStep::perform()
{
    ++index_;
    performCurrent();
}

void PerformMultiStep::performCurrent()
{
    if (index_ >= static_cast<int32_t>(steps_.size())) {
        succeed();
        return;
    }
    stepStarted.raise(*this, EventArgs{});
    Step& step = *steps_[static_cast<std::size_t>(index_)];
    step.failed.subscribe(this, &PerformMultiStep::onStepFailed);
    step.succeeded.subscribe(this, &PerformMultiStep::onStepSucceeded);
    step.waiting.subscribe(this, &PerformMultiStep::onStepWaiting);
    step.run();
}

void PerformMultiStep::onStepSucceeded(Step& step, const EventArgs&)
{
    // A retry subscribes to the same sub-step again, so the old subscriptions must go first or its
    // events would arrive twice.
    unsubscribeFrom(step);
    ++index_;
    performCurrent();
}

void PerformMultiStep::onStepFailed(Step& step, const FailedEventArgs& args)
{
    unsubscribeFrom(step);
    if (retry_ && retryCount_ < maxRetries_ && !args.fatal) {
        ++retryCount_;
        Log_infoF("FWU Retry Step %d/%d", retryCount_, maxRetries_);
        // perform() counts up before it starts anything, so -1 leads to the first sub-step.
        index_ = -1;
        perform();
        return;
    }
    Log_infoF("FWU Failing without Retry. _retry=%d, _retryCount=%d/%d, eventArgs.fatal=%d", retry_ ? 1 : 0,
              retryCount_, maxRetries_, args.fatal ? 1 : 0);
    index_ = -1;
    fail(args.code, true);
}

void PerformMultiStep::unsubscribeFrom(Step& step)
{
    step.failed.unsubscribe(this, &PerformMultiStep::onStepFailed);
    step.succeeded.unsubscribe(this, &PerformMultiStep::onStepSucceeded);
    step.waiting.unsubscribe(this, &PerformMultiStep::onStepWaiting);
}

}  // namespace firmware_updater
