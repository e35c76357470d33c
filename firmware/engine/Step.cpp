/*
 * Gives each step its time-out, its single report and its guard against exceptions. perform() arms
 * a task on the shared queue, and succeed() or fail() withdraws it before raising the event.
 * Because that event may destroy the step or start it again, runGuarded checks the shared Life
 * record before it touches the step after an exception.
 */
#include "firmware/engine/Step.h"

#include "firmware/engine/FWUStatus.h"
#include "link/util/Log.h"

#include <atomic>
#include <exception>

namespace firmware_updater {

namespace {
std::atomic<uint32_t> sequenceCounter{0};
}

Step::Step(std::chrono::seconds timeout) : timeout_(timeout) {}

Step::~Step()
{
    // A runGuarded call still on the stack holds its own reference to this record and reads the
    // flag there.
    life_->alive = false;
    cancelTimeout();
}

void Step::run()
{
    life_->performing = true;
    // Lets the guard tell this run from an earlier one of the same step, as when a group retries.
    ++life_->attempt;
    runGuarded([this] { perform(); });
}

void Step::perform()
{
    cancelTimeout();
    Log_infoF("FWU Performing %s", name().c_str());
    // The task holds a bare pointer to the step, which is why the destructor has to withdraw it.
    timeoutTask_ = SharedMessageQueue::shared().add([this] { runGuarded([this] { handleTimeout(); }); }, timeout_);
}

void Step::fail(int32_t code, bool fatal)
{
    cancelTimeout();
    // Cleared before the event, so an exception raised by a listener is logged and not reported as
    // a second failure.
    life_->performing = false;
    failed.raise(*this, FailedEventArgs{code, fatal});
}

void Step::handleTimeout()
{
    fail(status::timedOut, true);
}

void Step::succeed()
{
    cancelTimeout();
    life_->performing = false;
    succeeded.raise(*this, EventArgs{});
}

void Step::notifyWaiting()
{
    waiting.raise(*this, EventArgs{});
}

uint32_t Step::nextSequenceNumber()
{
    return sequenceCounter.fetch_add(1);
}

void Step::cancelTimeout()
{
    // The weak reference may have expired, for example once the task has run and the queue has let
    // go of it.
    if (auto task = timeoutTask_.lock()) {
        SharedMessageQueue::shared().remove(task);
    }
    timeoutTask_.reset();
}

void Step::runGuarded(const std::function<void()>& work)
{
    // Copied to the stack: the work may destroy the step.
    const std::shared_ptr<Life> life = life_;
    const uint64_t attempt = life->attempt;
    std::string raised;
    try {
        work();
        return;
    } catch (const std::exception& error) {
        raised = error.what();
    } catch (...) {
        raised = "an unknown exception";
    }
    if (!life->alive || !life->performing || life->attempt != attempt) {
        Log_infoF("FWU A step raised after it had reported: %s", raised.c_str());
        return;
    }
    Log_infoF("FWU Step (%s) raised: %s", name().c_str(), raised.c_str());
    fail(status::refused, true);
}

}  // namespace firmware_updater
