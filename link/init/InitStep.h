#pragma once

#include "link/init/InitStepDelegate.h"

#include <cstdint>

namespace kuldar {

// Results of InitStep::perform and codes of InitStep::markDoneAsync.
//   perform:       kInitStepDone finished at once; 0 or more: started, reports later through
//                  markDoneAsync; any other negative value: failed.
//   markDoneAsync: kInitStepFailed failed; any other code (kInitStepError included) finished.
constexpr int32_t kInitStepDone = -2297;
constexpr int32_t kInitStepFailed = -2296;
constexpr int32_t kInitStepError = -2298;

// One step of a robot's initialisation sequence. The engine sets itself as the delegate before
// perform and clears it when it stops waiting for the step.
//
// Reporting through markDoneAsync may destroy the step (the engine drops its steps after a
// failure, and the owner of the sequence destroys it when the sequence ends), so a step reports
// as its very last action and touches none of its members afterwards.
class InitStep {
public:
    InitStep() = default;
    InitStep(const InitStep&) = delete;
    InitStep& operator=(const InitStep&) = delete;
    virtual ~InitStep();

    virtual int32_t perform() = 0;

    void setDelegate(InitStepDelegate* delegate) { delegate_ = delegate; }
    InitStepDelegate* delegate() const { return delegate_; }

    // Reports the end of the step: kInitStepFailed as a failure, any other code as finished.
    // Without a delegate (the engine has moved on) only an error line is written.
    void markDoneAsync(int32_t code);

private:
    InitStepDelegate* delegate_ = nullptr;
};

}  // namespace kuldar
