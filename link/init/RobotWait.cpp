#include "link/init/RobotWait.h"

#include "link/init/InitStepDelegate.h"
#include "link/util/Log.h"

#include <utility>

namespace kuldar {

RobotWait::RobotWait() : alive_(std::make_shared<bool>(true)) {}

RobotWait::~RobotWait() { *alive_ = false; }

// The step, its link and this wait live together: the step owns the wait and shares the link,
// and the wait is dropped with the step, so the task never outlives what it captures.
void RobotWait::start(InitStep& step, Connection& connection, std::string what, std::function<void()> stopListening,
                      MainQueue::Duration limit, Repeat repeat)
{
    step_ = &step;
    connection_ = &connection;
    what_ = std::move(what);
    stopListening_ = std::move(stopListening);
    limit_ = limit;
    repeat_ = std::move(repeat);
    tries_ = 1;
    arm();
}

bool RobotWait::retry(const char* why)
{
    if (!mayRepeat()) return false;
    ++tries_;
    Log_infoF("%s: %s, asking the robot again (try %d of %d)", what_.c_str(), why, tries_, kRepeats + 1);
    arm();
    const std::shared_ptr<bool> alive = alive_;
    const Repeat repeat = repeat_;  // the repeat may end the step, and this wait with it
    if (repeat() || !*alive) return true;
    timer_.stop();
    return false;
}

void RobotWait::arm()
{
    timer_.start(limit_, [this] { timedOut(); });
}

void RobotWait::timedOut()
{
    if (retry("no answer in time")) return;
    Log_errorF("%s: no answer from the robot in time", what_.c_str());
    if (stopListening_) stopListening_();
    connection_->setInitFailed(true);
    step_->markDoneAsync(kInitStepFailed);  // last: the report may destroy the step
}

// A repeat whose wait would end past the start-up's bound is not sent: the start-up ends within
// its bound whatever the radio drops.
bool RobotWait::mayRepeat() const
{
    if (!repeat_ || tries_ > kRepeats || step_ == nullptr) return false;
    const InitStepDelegate* runner = step_->delegate();
    const std::optional<MainQueue::TimePoint> deadline = runner ? runner->repeatDeadline() : std::nullopt;
    return !deadline || MainQueue::shared().now() + limit_ <= *deadline;
}

}  // namespace kuldar
