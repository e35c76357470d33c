#include "firmware/engine/Strategy.h"

#include "firmware/engine/PerformMultiStep.h"

namespace firmware_updater {

namespace {

uint32_t weightOf(const Step& step)
{
    const auto* group = dynamic_cast<const PerformMultiStep*>(&step);
    return group != nullptr ? group->remaining() : 1;
}

}  // namespace

Strategy::~Strategy() = default;

void Strategy::addStep(std::unique_ptr<Step> step)
{
    if (!step) {
        return;
    }
    stepCount_ += weightOf(*step);
    steps_.push_back(std::move(step));
}

Step* Strategy::currentStep() const
{
    return steps_.empty() ? nullptr : steps_.front().get();
}

void Strategy::popStep()
{
    if (cancelled_) {
        cleanup();
        return;
    }
    if (!steps_.empty()) {
        // Taken out of the queue before it is destroyed, so that nothing its destruction sets
        // off finds it there.
        std::unique_ptr<Step> done = std::move(steps_.front());
        steps_.pop_front();
    }
}

float Strategy::progress() const
{
    if (steps_.empty()) {
        return 1.0F;
    }
    uint32_t remaining = 0;
    for (const auto& step : steps_) {
        remaining += weightOf(*step);
    }
    const auto done = static_cast<int32_t>(stepCount_ - remaining);
    return static_cast<float>(done) / static_cast<float>(stepCount_);
}

void Strategy::cleanup()
{
    // Moved out first for the same reason as in popStep.
    std::deque<std::unique_ptr<Step>> steps = std::move(steps_);
    steps_.clear();
}

void Strategy::cancel()
{
    if (progress() < 1.0F) {
        cancelled_ = true;
    } else {
        cleanup();
    }
}

}  // namespace firmware_updater
