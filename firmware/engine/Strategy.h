#pragma once

// A robot model's update procedure: the ordered queue of steps an Updater performs. Model
// strategies build their whole queue in their constructors.
#include "firmware/engine/Step.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace firmware_updater {

class Strategy {
public:
    Strategy() = default;
    virtual ~Strategy();
    Strategy(const Strategy&) = delete;
    Strategy& operator=(const Strategy&) = delete;

    // Appends the step. It weighs 1 in the progress, a PerformMultiStep its sub-steps plus one,
    // so a group's sub-steps must be added before the group comes here.
    void addStep(std::unique_ptr<Step> step);
    // The front step, or null when none is left.
    Step* currentStep() const;
    // Destroys the front step; once cancelled, cleans up instead (every step goes).
    void popStep();
    // The share of the steps done, 0 to 1; 1 when none is left.
    float progress() const;
    bool isEmpty() const { return steps_.empty(); }
    bool isCancelled() const { return cancelled_; }
    uint32_t stepCount() const { return stepCount_; }

    // Destroys every remaining step. Model strategies end their Bluetooth connection first and
    // then call this.
    virtual void cleanup();
    // Takes effect at the next step boundary: steps remaining, the strategy is marked cancelled;
    // otherwise it cleans up.
    virtual void cancel();

private:
    uint32_t stepCount_ = 0;
    bool cancelled_ = false;
    std::deque<std::unique_ptr<Step>> steps_;
};

}  // namespace firmware_updater
