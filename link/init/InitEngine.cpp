/*
 * Drives a list of steps with a single cursor, remaining_, which counts the steps still to go.
 * start sets it to the full count, and run performs steps in a loop until one has to be waited
 * for. That step's later report comes in through stepDone or stepFailed, which moves the cursor
 * and enters run again. Steps and labels must be added before start: the cursor counts back from
 * the end of steps_, so a later addStep would shift the current step.
 */
#include "link/init/InitEngine.h"

#include "link/platform/Bthp.h"
#include "link/platform/MainQueue.h"
#include "link/util/BoundedText.h"
#include "link/util/Log.h"

#include <cstring>
#include <utility>

namespace kuldar {
namespace {
constexpr int kHeartbeatOption = 8;
constexpr int32_t kHeartbeatOn = 1;
constexpr int32_t kHeartbeatOff = 2;
constexpr const char* kFinishLabel = "finish";
}  // namespace

InitEngine::InitEngine() : alive_(std::make_shared<bool>(true)) {}

InitEngine::~InitEngine()
{
    *alive_ = false;
    delegate_ = nullptr;
    clearSteps();
    for (int32_t i = 0; i < heartbeatReferences_; ++i) {
        Bthp_option(kHeartbeatOption, 0);
    }
}

void InitEngine::addStep(std::unique_ptr<InitStep> step)
{
    if (step) {
        steps_.push_back(std::move(step));
    }
}

void InitEngine::addLabel(const char* name)
{
    Label label;
    boundedCopy(label.name, static_cast<int32_t>(kLabelSize), name,
                static_cast<int32_t>(kLabelSize - 1));
    // A label added after the last step gets the index steps_.size(); a jump there leaves
    // remaining_ at 0 and ends the sequence.
    label.index = static_cast<uint16_t>(steps_.size());
    labels_.push_back(label);
}

void InitEngine::start()
{
    if (MainQueue::isInstalled()) startedAt_ = MainQueue::shared().now();
    running_ = true;
    remaining_ = static_cast<int32_t>(steps_.size());
    run();
}

void InitEngine::stepDone(InitStep* step)
{
    // A report from inside perform is only noted. Moving on here could destroy the step while its
    // perform is still on the stack.
    if (step == performing_) {
        earlyReport_ = Report::Done;
        return;
    }
    if (step != currentStep()) {
        return;  // only the current step ever has the engine as its delegate
    }
    step->setDelegate(nullptr);
    --remaining_;
    run();
}

void InitEngine::stepFailed(InitStep* step)
{
    if (step == performing_) {
        earlyReport_ = Report::Failed;
        return;
    }
    if (step != currentStep()) {
        return;
    }
    // Must come before the failure rule, which may destroy the step.
    step->setDelegate(nullptr);
    applyFailureRule();
    run();
}

int32_t InitEngine::heartbeatChanged(int32_t kind)
{
    if (kind == kHeartbeatOn) {
        ++heartbeatReferences_;
    } else if (kind == kHeartbeatOff) {
        --heartbeatReferences_;
    }
    return 0;
}

std::optional<std::chrono::steady_clock::time_point> InitEngine::repeatDeadline() const
{
    if (!startedAt_) return std::nullopt;
    return *startedAt_ + kRepeatBound;
}

void InitEngine::run()
{
    if (!running_) {
        Log_info("Init engine is not running, stopping step.");
        return;
    }
    while (currentStep() != nullptr) {
        if (!performCurrent()) {
            return;  // waiting for the step, or the engine is gone
        }
    }
    finish();
}

bool InitEngine::performCurrent()
{
    InitStep* step = currentStep();
    // A local copy, because the member is gone if perform destroys the engine.
    const std::shared_ptr<bool> alive = alive_;
    step->setDelegate(this);
    performing_ = step;
    earlyReport_.reset();
    int32_t result = step->perform();
    if (!*alive) {
        return false;
    }
    performing_ = nullptr;
    // If a step calls markDoneAsync(0) inside perform and then returns 0, the result becomes
    // kInitStepDone, which is negative, so the loop goes on instead of waiting for a second
    // report.
    if (earlyReport_) {
        result = *earlyReport_ == Report::Failed ? kInitStepFailed : kInitStepDone;
    }
    if (result >= 0) {
        return false;
    }
    step->setDelegate(nullptr);
    advance(result);
    return true;
}

void InitEngine::advance(int32_t result)
{
    if (result == kInitStepDone) {
        --remaining_;
        return;
    }
    Log_errorF("Step failed! %i", result);
    applyFailureRule();
}

void InitEngine::finish()
{
    running_ = false;
    if (delegate_ == nullptr) {
        Log_error("init engine done w/o delegate");
        return;
    }
    delegate_->engineFinished();  // may destroy this engine
}

InitStep* InitEngine::currentStep() const
{
    if (remaining_ < 1 || static_cast<std::size_t>(remaining_) > steps_.size()) {
        return nullptr;
    }
    return steps_[currentIndex()].get();
}

std::size_t InitEngine::currentIndex() const
{
    // With 5 steps and remaining_ at 2, the current index is 3.
    return steps_.size() - static_cast<std::size_t>(remaining_);
}

void InitEngine::applyFailureRule()
{
    const std::size_t failed = currentIndex();
    const Label* label = finishLabel();
    // Only a label ahead counts. With 6 steps and the label at 4, a failure at step 1 sets
    // remaining_ to 2 and goes on at step 4; a failure at step 4 or 5 ends the sequence, so a
    // failing closing step cannot loop.
    if (label != nullptr && label->index != 0 && failed < label->index) {
        Log_infoF("jumping to step %d", static_cast<int>(label->index));
        remaining_ = static_cast<int32_t>(steps_.size() - label->index);
        return;
    }
    Log_info("clearing all steps");
    remaining_ = 0;
    clearSteps();
}

const InitEngine::Label* InitEngine::finishLabel() const
{
    for (const Label& label : labels_) {
        if (std::strcmp(label.name, kFinishLabel) == 0) {
            return &label;
        }
    }
    return nullptr;
}

void InitEngine::clearSteps()
{
    // Each step leaves the vector before it is destroyed, which fixes the order from last to
    // first.
    while (!steps_.empty()) {
        std::unique_ptr<InitStep> last = std::move(steps_.back());
        steps_.pop_back();
        last.reset();
    }
}

}  // namespace kuldar
