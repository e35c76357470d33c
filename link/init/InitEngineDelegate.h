#pragma once

namespace kuldar {

// Told by the init engine when its sequence has ended. The call may destroy the engine.
class InitEngineDelegate {
public:
    virtual void engineFinished() = 0;
    virtual ~InitEngineDelegate() = default;
};

}  // namespace kuldar
