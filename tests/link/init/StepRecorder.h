#pragma once

// Stands for the init engine when a step is tested alone: records how the step ended.
#include "link/init/InitStep.h"
#include "link/init/InitStepDelegate.h"

#include <chrono>
#include <optional>
#include <vector>

namespace kuldar::test {

class StepRecorder : public InitStepDelegate {
public:
    enum class Outcome { Done, Failed };

    void stepDone(InitStep* step) override { end(step, Outcome::Done); }
    void stepFailed(InitStep* step) override { end(step, Outcome::Failed); }
    int32_t heartbeatChanged(int32_t kind) override
    {
        heartbeatKinds.push_back(kind);
        return 0;
    }
    std::optional<std::chrono::steady_clock::time_point> repeatDeadline() const override { return deadline; }

    // Performs the step as the engine does: delegate set, cleared again when it ends at once.
    int32_t perform(InitStep& step)
    {
        step.setDelegate(this);
        const int32_t result = step.perform();
        if (result < 0) step.setDelegate(nullptr);
        return result;
    }

    // The bound the engine would set on repeated requests; none by default.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    std::optional<Outcome> outcome;
    int reports = 0;
    std::vector<int32_t> heartbeatKinds;

private:
    void end(InitStep* step, Outcome how)
    {
        step->setDelegate(nullptr);
        outcome = how;
        ++reports;
    }
};

}  // namespace kuldar::test
