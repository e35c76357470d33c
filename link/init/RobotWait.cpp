#include "link/init/RobotWait.h"

#include "link/util/Log.h"

#include <utility>

namespace kuldar {

// The step, its link and this wait live together: the step owns the wait and shares the link,
// and the wait is dropped with the step, so the task never outlives what it captures.
void RobotWait::start(InitStep& step, Connection& connection, std::string what,
                      std::function<void()> stopListening, MainQueue::Duration limit)
{
    timer_.start(limit, [&step, &connection, what = std::move(what), stopListening = std::move(stopListening)] {
        Log_errorF("%s: no answer from the robot in time", what.c_str());
        if (stopListening) stopListening();
        connection.setInitFailed(true);
        step.markDoneAsync(kInitStepFailed);  // last: the report may destroy the step
    });
}

}  // namespace kuldar
