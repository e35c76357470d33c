#pragma once

// Runs one firmware update: performs its strategy's steps one at a time, in queue order, and
// reports progress, success, failure, waiting and cancellation through its five events.
//
// A step's fatal failure ends the update with the step's code. A non-fatal one passes the step
// over (some strategies rely on that, e.g. for a characteristic a robot in its bootloader does
// not have), except for a step that handles image data, whose failure always ends the update.
#include "firmware/engine/EventArgs.h"
#include "firmware/engine/FWUStatus.h"
#include "firmware/engine/Strategy.h"

#include <cstdint>
#include <memory>

namespace firmware_updater {

class PerformMultiStep;

class Updater {
public:
    struct FailedEventArgs {
        int32_t errorCode;
    };
    struct ProgressUpdatedEventArgs {
        float progress;
    };

    // The last step finished. No progress of 1 comes before it.
    Event<Updater, EventArgs> succeeded;
    Event<Updater, FailedEventArgs> failed;
    // Before each step, and as a group starts each of its sub-steps.
    Event<Updater, ProgressUpdatedEventArgs> progressUpdated;
    Event<Updater, EventArgs> waiting;
    // The update stopped at a step boundary after cancel().
    Event<Updater, EventArgs> cancelled;

    explicit Updater(std::unique_ptr<Strategy> strategy);
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // 0, or -500 when already running. The first steps may finish before it returns.
    FWUStatus start();
    // 0, or -501 when not running. Destroys the remaining steps; no event follows.
    FWUStatus stop();
    // 0; nothing to reset.
    FWUStatus reset() { return status::ok; }
    // 0; passed on to the current step, if any.
    FWUStatus interrupt();
    // 0, or -501 when not running. The current step runs on; the update ends with cancelled at
    // its end, unless it fails fatally.
    FWUStatus cancel();

    bool isRunning() const { return running_; }
    const Strategy& strategy() const { return *strategy_; }

private:
    void performNextStep();
    void onStepSucceeded(Step& step, const EventArgs&);
    void onStepFailed(Step& step, const Step::FailedEventArgs& args);
    void onStepWaiting(Step&, const EventArgs&);
    void onGroupStepStarted(PerformMultiStep&, const EventArgs&);
    void subscribeTo(Step& step);
    void unsubscribeFrom(Step& step);
    void failUpdate(const Step& step, int32_t code);

    std::unique_ptr<Strategy> strategy_;
    bool running_ = false;
};

}  // namespace firmware_updater
