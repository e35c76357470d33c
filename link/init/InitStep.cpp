/*
 * Turns a step's end code into stepDone or stepFailed on its delegate, and logs an error when a
 * step is destroyed with its delegate still set.
 */
#include "link/init/InitStep.h"

#include "link/util/Log.h"

namespace kuldar {

InitStep::~InitStep()
{
    if (delegate_ != nullptr) {
        Log_error("~InitStep delegate dtor err");
        delegate_ = nullptr;
    }
}

void InitStep::markDoneAsync(int32_t code)
{
    if (delegate_ == nullptr) {
        Log_errorF("markDoneAsync no delegate - retVal:%d", code);
        return;
    }
    if (code == kInitStepFailed) {
        delegate_->stepFailed(this);
    } else {
        delegate_->stepDone(this);
    }
}

}  // namespace kuldar
