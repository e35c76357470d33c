/*
 * Reports success inside its own perform call, so the time-out armed by the base is withdrawn
 * before perform returns.
 */
#include "firmware/engine/LogStep.h"

#include "link/util/Log.h"

namespace firmware_updater {

LogStep::LogStep(std::string message) : Step(std::chrono::seconds(5)), message_(std::move(message)) {}

void LogStep::perform()
{
    Step::perform();
    Log_info(message_.c_str());
    succeed();
}

}  // namespace firmware_updater
