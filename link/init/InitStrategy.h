#pragma once

#include "link/init/InitEngine.h"
#include "link/init/InitEngineDelegate.h"
#include "link/init/InitStrategyDelegate.h"

#include <cstdint>
#include <memory>

namespace kuldar {

// Base of the per-model initialisation sequences: a subclass constructor fills the engine with
// its steps and labels; start runs them and the delegate hears handleInitialized once, when the
// sequence has ended. The delegate may destroy the strategy inside handleInitialized, also when
// that happens within start.
class InitStrategy : public InitEngineDelegate {
public:
    explicit InitStrategy(InitStrategyDelegate* delegate);
    InitStrategy(const InitStrategy&) = delete;
    InitStrategy& operator=(const InitStrategy&) = delete;
    ~InitStrategy() override;

    // 0 once started (the sequence may already have ended, and the strategy be gone, by then);
    // 1 when it is already running.
    int32_t start();
    void engineFinished() override;

    bool isRunning() const { return running_; }

protected:
    InitEngine& engine() { return *engine_; }

private:
    std::unique_ptr<InitEngine> engine_;
    InitStrategyDelegate* delegate_;
    bool running_ = false;
};

}  // namespace kuldar
