#pragma once

// A group of sub-steps run in order as one step of a strategy, typically connect-then-transfer.
// A sub-step's non-fatal failure (a dropped connection) starts the whole group again from its
// first sub-step, up to three times over the group's whole life. Once the retries are used up,
// a further failure ends the group with a fatal failure carrying the sub-step's code: a group
// never passes over a sub-step, so an update cannot go on with part of an image missing.
#include "firmware/engine/Step.h"

#include <memory>
#include <vector>

namespace firmware_updater {

class PerformMultiStep : public Step {
public:
    // Fired each time a sub-step is about to be performed.
    Event<PerformMultiStep, EventArgs> stepStarted;

    PerformMultiStep();

    // Sub-steps are added before the group goes to its strategy.
    void addStep(std::unique_ptr<Step> step);
    // Sub-steps not yet finished: their count plus one before the group has started, 0 after
    // its last sub-step.
    uint32_t remaining() const;

    // Arms no time-out of its own: the sub-steps have theirs.
    void perform() override;
    std::string name() const override { return "PerformMultiStep"; }

private:
    void performCurrent();
    void onStepSucceeded(Step& step, const EventArgs&);
    void onStepFailed(Step& step, const FailedEventArgs& args);
    void onStepWaiting(Step&, const EventArgs&) {}
    void unsubscribeFrom(Step& step);

    int32_t index_ = -1;
    int32_t retryCount_ = 0;
    bool retry_ = true;
    int32_t maxRetries_ = 3;
    std::vector<std::unique_ptr<Step>> steps_;
};

}  // namespace firmware_updater
