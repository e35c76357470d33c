#pragma once

// One step of a firmware update: connect, wait for a characteristic, send a command, write a
// page, log a line... A step reports exactly once per perform, through succeeded or failed.
//
// The step is usually destroyed while its own succeeded or failed event is delivered (its
// owner moves on to the next step). So step code returns at once after succeed() or fail() and
// touches none of its members afterwards.
#include "firmware/engine/EventArgs.h"
#include "firmware/engine/SharedMessageQueue.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace firmware_updater {

class Step {
public:
    struct FailedEventArgs {
        int32_t code;
        bool fatal;
    };

    Event<Step, FailedEventArgs> failed;
    Event<Step, EventArgs> succeeded;
    // The step waits for something outside the engine; the time-out stays armed.
    Event<Step, EventArgs> waiting;

    explicit Step(std::chrono::seconds timeout);
    virtual ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    // How owners start a step: performs it, and turns an exception leaving perform() into a
    // fatal failure of the step with -303.
    void run();

    // Starts the step. The base version arms the time-out and logs "FWU Performing <name>";
    // every step calls it first.
    virtual void perform();
    // The display name, for log lines.
    virtual std::string name() const = 0;
    // Does nothing; kept for the updater's interrupt message.
    virtual void interrupt() {}
    virtual void fail(int32_t code, bool fatal);
    // Called when the time-out falls due: a fatal -401 failure unless a step says otherwise.
    virtual void handleTimeout();

    // Steps that write or check image data (page writes, DFU packets and their receipts, the
    // application-type check before a prepare) say true: their failure ends the update even
    // when it is not fatal, so that an update never succeeds with data the robot did not take.
    virtual bool handlesImageData() const { return false; }

    void succeed();
    void notifyWaiting();

    std::chrono::seconds timeout() const { return timeout_; }

    // A process-wide counter from 0: its current value, then it moves on by one. Steps that build
    // robot packets use its low 8 bits as the sequence number.
    static uint32_t nextSequenceNumber();

protected:
    // Withdraws the pending time-out, if any.
    void cancelTimeout();

    // Runs a piece of the step's own work (perform, the time-out, a handler of a robot event):
    // an exception leaving it becomes a fatal failure with -303, provided the step is still
    // waiting for the report of the same perform; otherwise it is only logged.
    void runGuarded(const std::function<void()>& work);

private:
    // Outlives the step while its own code is on the stack, so that the guard can tell whether
    // the step is still there and still waiting for the same perform.
    struct Life {
        bool alive = true;
        bool performing = false;
        uint64_t attempt = 0;
    };

    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    std::chrono::seconds timeout_;
    std::weak_ptr<SharedMessageQueue::Task> timeoutTask_;
};

}  // namespace firmware_updater
