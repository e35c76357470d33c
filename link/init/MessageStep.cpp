/*
 * Logs the stored text and reports the step done within the same call.
 */
#include "link/init/MessageStep.h"

#include "link/util/Log.h"

#include <utility>

namespace kuldar {

MessageStep::MessageStep(std::string text) : text_(std::move(text)) {}

int32_t MessageStep::perform()
{
    Log_info(text_.c_str());
    return kInitStepDone;
}

}  // namespace kuldar
