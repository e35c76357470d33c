#pragma once

#include "link/init/InitEngineDelegate.h"
#include "link/init/InitStep.h"
#include "link/init/InitStepDelegate.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kuldar {

// Runs an initialisation sequence: its steps in the order they were added, waiting for each step
// that does not finish at once. A failed step makes the sequence go on at the label "finish"
// when that lies ahead (so the closing steps still run), and otherwise ends it.
//
// Runs on the main queue only. The delegate, told that the sequence has ended, may destroy the
// engine; the engine touches nothing of itself after telling it. A step may also report from
// inside its own perform: the report then takes the place of perform's result.
class InitEngine : public InitStepDelegate {
public:
    static constexpr std::size_t kLabelSize = 8;  // seven characters and the terminating zero
    // A step asks the robot again only while its wait ends within this time of the start, so
    // that a sequence whose robot keeps dropping answers still ends within ten seconds of the
    // connect request. It leaves room for all three tries of a step early in the sequence.
    static constexpr std::chrono::steady_clock::duration kRepeatBound = std::chrono::milliseconds(9500);

    InitEngine();
    InitEngine(const InitEngine&) = delete;
    InitEngine& operator=(const InitEngine&) = delete;
    // Destroys the steps from the last to the first, then switches the platform heartbeat off
    // once for every switch-on of a step that no switch-off matched.
    ~InitEngine() override;

    void setDelegate(InitEngineDelegate* delegate) { delegate_ = delegate; }
    void addStep(std::unique_ptr<InitStep> step);
    // The label names the position of the next step added; names are cut to seven characters.
    void addLabel(const char* name);
    void start();

    void stepDone(InitStep* step) override;
    void stepFailed(InitStep* step) override;
    int32_t heartbeatChanged(int32_t kind) override;
    std::optional<std::chrono::steady_clock::time_point> repeatDeadline() const override;

    bool isRunning() const { return running_; }
    std::size_t stepCount() const { return steps_.size(); }
    int32_t remaining() const { return remaining_; }
    int32_t heartbeatReferences() const { return heartbeatReferences_; }

private:
    struct Label {
        char name[kLabelSize] = {};
        uint16_t index = 0;
    };
    enum class Report { Done, Failed };

    void run();
    // Runs the current step; false when running it destroyed the engine.
    [[nodiscard]] bool performCurrent();
    void advance(int32_t result);
    void finish();
    InitStep* currentStep() const;
    std::size_t currentIndex() const;
    void applyFailureRule();
    const Label* finishLabel() const;
    void clearSteps();

    InitEngineDelegate* delegate_ = nullptr;
    std::vector<std::unique_ptr<InitStep>> steps_;
    std::vector<Label> labels_;
    int32_t remaining_ = 0;
    int32_t heartbeatReferences_ = 0;
    bool running_ = false;
    // When start ran, on the main queue's clock; none without a main queue.
    std::optional<std::chrono::steady_clock::time_point> startedAt_;

    // The step inside its perform, and what it reported from there.
    InitStep* performing_ = nullptr;
    std::optional<Report> earlyReport_;
    // Cleared by the destructor: the loop looks at it after every call out.
    std::shared_ptr<bool> alive_;
};

}  // namespace kuldar
