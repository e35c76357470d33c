#include "link/init/InitStrategy.h"

#include "link/util/Log.h"

namespace kuldar {

InitStrategy::InitStrategy(InitStrategyDelegate* delegate)
    : engine_(std::make_unique<InitEngine>()), delegate_(delegate)
{
}

InitStrategy::~InitStrategy()
{
    Log_info("Dealloc init strategy");
    engine_.reset();
}

int32_t InitStrategy::start()
{
    if (running_) {
        Log_error("Init engine is already running");
        return 1;
    }
    engine_->setDelegate(this);
    running_ = true;
    engine_->start();  // may end the sequence and destroy this strategy
    return 0;
}

void InitStrategy::engineFinished()
{
    running_ = false;
    if (delegate_ != nullptr) {
        delegate_->handleInitialized();  // may destroy this strategy
    }
}

}  // namespace kuldar
