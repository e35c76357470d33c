#pragma once

namespace kuldar {

// The owner of an initialisation strategy (the core's robot object). handleInitialized comes
// once per start, when the sequence has ended; the owner may destroy the strategy inside it.
class InitStrategyDelegate {
public:
    virtual void handleInitialized() = 0;
    virtual ~InitStrategyDelegate() = default;
};

}  // namespace kuldar
