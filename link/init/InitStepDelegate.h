#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace kuldar {

class InitStep;

// How a running step reports to whoever runs it (the init engine).
class InitStepDelegate {
public:
    // The step has finished; the sequence goes on with the next step.
    virtual void stepDone(InitStep* step) = 0;
    // The step has failed; the runner decides where the sequence goes on.
    virtual void stepFailed(InitStep* step) = 0;
    // The step switched the platform heartbeat on (kind 1) or off (kind 2); other kinds are
    // ignored. Returns 0.
    virtual int32_t heartbeatChanged(int32_t kind) = 0;
    // The latest moment by which a step's repeated request must have had its answer, so that the
    // whole sequence keeps its bound; none when the runner sets no bound.
    virtual std::optional<std::chrono::steady_clock::time_point> repeatDeadline() const { return std::nullopt; }

    virtual ~InitStepDelegate() = default;
};

}  // namespace kuldar
