#pragma once

#include <cstdint>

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

    virtual ~InitStepDelegate() = default;
};

}  // namespace kuldar
