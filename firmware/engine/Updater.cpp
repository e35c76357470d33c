/*
 * Drives a strategy's steps one after another until the update succeeds, fails or is cancelled.
 * performNextStep subscribes to the front step and runs it; the step's report comes back to
 * onStepSucceeded or onStepFailed, which unsubscribe, pop the step and call performNextStep again,
 * or end the update through failUpdate. A step may report inside its own run(), so these calls can
 * nest. running_ is the gate: once it is false no further step starts.
 */
#include "firmware/engine/Updater.h"

#include "firmware/engine/PerformMultiStep.h"
#include "link/util/Log.h"

namespace firmware_updater {

Updater::Updater(std::unique_ptr<Strategy> strategy) : strategy_(std::move(strategy)) {}

FWUStatus Updater::start()
{
    if (running_) {
        Log_info("Cannot start updater, already running!");
        return status::alreadyRunning;
    }
    // Set before the first step, because performNextStep does nothing without it and the step may
    // report before the call returns.
    running_ = true;
    performNextStep();
    return status::ok;
}

FWUStatus Updater::stop()
{
    if (!running_) {
        Log_info("Cannot stop updater, not running!");
        return status::notRunning;
    }
    // Cleared before the steps are destroyed, so that nothing set off by their destruction can
    // start another step. Calling stop() directly raises no event.
    running_ = false;
    strategy_->cleanup();
    return status::ok;
}

FWUStatus Updater::interrupt()
{
    if (Step* step = strategy_->currentStep()) {
        step->interrupt();
    }
    return status::ok;
}

FWUStatus Updater::cancel()
{
    if (!running_) {
        Log_info("Cannot cancel updater, not running!");
        return status::notRunning;
    }
    // With steps remaining, the current one still runs to its report; popStep then empties the
    // queue and performNextStep raises cancelled.
    strategy_->cancel();
    return status::ok;
}

// Succeeded and cancelled are raised last, so that a listener may destroy the updater on them.
void Updater::performNextStep()
{
    if (!running_) {
        Log_info("Cannot start another step. Updater is no longer running.");
        return;
    }
    // Must come before the plain empty test: a cancelled queue is empty too and would otherwise be
    // reported as a success.
    if (strategy_->isCancelled() && strategy_->isEmpty()) {
        running_ = false;
        cancelled.raise(*this, EventArgs{});
        return;
    }
    if (strategy_->isEmpty()) {
        stop();
        succeeded.raise(*this, EventArgs{});
        return;
    }
    progressUpdated.raise(*this, ProgressUpdatedEventArgs{strategy_->progress()});
    // Fetched only after the event, since a listener that stops the update destroys the steps.
    Step* step = strategy_->currentStep();
    if (!running_ || step == nullptr) {
        // A listener stopped the update.
        return;
    }
    subscribeTo(*step);
    step->run();
}

void Updater::onStepSucceeded(Step& step, const EventArgs&)
{
    unsubscribeFrom(step);
    // The step is destroyed here, so its reference must not be used afterwards.
    strategy_->popStep();
    performNextStep();
}

void Updater::onStepFailed(Step& step, const Step::FailedEventArgs& args)
{
    unsubscribeFrom(step);
    if (args.fatal) {
        failUpdate(step, args.code);
        return;
    }
    if (step.handlesImageData()) {
        Log_infoF("Step (%s) failed with image data: %d", step.name().c_str(), args.code);
        failUpdate(step, args.code);
        return;
    }
    // Other steps are passed over after a non-fatal failure, and the update goes on with the next
    // one.
    Log_infoF("Step (%s) had a non-fatal failure: %d", step.name().c_str(), args.code);
    strategy_->popStep();
    performNextStep();
}

void Updater::failUpdate(const Step& step, int32_t code)
{
    // Logged before stop(), while the step still exists to give its name.
    Log_infoF("FWU Failed! Reason:%d, Step: %s", code, step.name().c_str());
    // Destroys the step.
    stop();
    failed.raise(*this, FailedEventArgs{code});
}

void Updater::onStepWaiting(Step&, const EventArgs&)
{
    waiting.raise(*this, EventArgs{});
}

void Updater::onGroupStepStarted(PerformMultiStep&, const EventArgs&)
{
    // For a strategy of one group with two sub-steps the weight is 3, so this reports 1/3 at the
    // first sub-step and 2/3 at the second; a retry takes it back to 1/3.
    progressUpdated.raise(*this, ProgressUpdatedEventArgs{strategy_->progress()});
}

void Updater::subscribeTo(Step& step)
{
    step.failed.subscribe(this, &Updater::onStepFailed);
    step.succeeded.subscribe(this, &Updater::onStepSucceeded);
    step.waiting.subscribe(this, &Updater::onStepWaiting);
    // Only groups have this event; it gives progress between the step boundaries that the updater
    // sees itself.
    if (auto* group = dynamic_cast<PerformMultiStep*>(&step)) {
        group->stepStarted.subscribe(this, &Updater::onGroupStepStarted);
    }
}

void Updater::unsubscribeFrom(Step& step)
{
    step.failed.unsubscribe(this, &Updater::onStepFailed);
    step.succeeded.unsubscribe(this, &Updater::onStepSucceeded);
    step.waiting.unsubscribe(this, &Updater::onStepWaiting);
    if (auto* group = dynamic_cast<PerformMultiStep*>(&step)) {
        group->stepStarted.unsubscribe(this, &Updater::onGroupStepStarted);
    }
}

}  // namespace firmware_updater
