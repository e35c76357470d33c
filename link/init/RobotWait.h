#pragma once

#include "link/init/InitStep.h"
#include "link/platform/MainQueue.h"
#include "link/platform/MainQueueTimer.h"
#include "link/toy/Connection.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace kuldar {

// A step's bounded wait for the robot: a value read, a write or notification switch confirmed,
// an answer to a command. A robot that never answers (an answer lost or spoilt on the radio, a
// link that went quiet) would otherwise leave the sequence, and the robot object, connecting for
// ever.
//
// Radios drop packets, so a step that can ask again gives the wait the way to do so: when the
// time runs out, or the step reports that the try failed (a write the robot never got), the same
// request goes out again, up to kRepeats more times, each try with the full limit, as long as the
// try still ends within the start-up's bound (InitStepDelegate::repeatDeadline). Once the tries
// are used up the step stops listening, initialisation failed is recorded on the link and the
// step reports its failure, so the robot ends as a failed connection.
//
// The limit is that of the other waits of the sequence (the characteristic wait's 3 seconds),
// well inside the application's connect watchdog, which stays the outer guard. Main queue only;
// destroying the wait with its step drops it.
class RobotWait {
public:
    static constexpr MainQueue::Duration kLimit = std::chrono::seconds(3);
    static constexpr int kRepeats = 2;

    // Sends the step's request once more; false when the link refused it on the spot.
    using Repeat = std::function<bool()>;

    RobotWait();
    ~RobotWait();
    RobotWait(const RobotWait&) = delete;
    RobotWait& operator=(const RobotWait&) = delete;

    // Starts the wait for a new request: its first try. `what` names the step in the log;
    // `stopListening` undoes what the step registered, before initialisation failed is recorded.
    // Without `repeat` the request is never sent again.
    void start(InitStep& step, Connection& connection, std::string what, std::function<void()> stopListening,
               MainQueue::Duration limit = kLimit, Repeat repeat = {});
    // The step's try failed in a way it was told of: sends the request again and waits afresh.
    // False when it is not sent again (it may not be, the tries are used up, no time is left, or
    // the link refused it): the step then ends as it would without a repeat. True also when the
    // repeat ended the step: the caller touches nothing of the step after a true.
    bool retry(const char* why);
    void stop() { timer_.stop(); }
    bool isWaiting() const { return timer_.isWaiting(); }

private:
    void arm();
    void timedOut();
    bool mayRepeat() const;

    InitStep* step_ = nullptr;
    Connection* connection_ = nullptr;
    std::string what_;
    std::function<void()> stopListening_;
    MainQueue::Duration limit_ = kLimit;
    Repeat repeat_;
    int tries_ = 0;
    MainQueueTimer timer_;
    // Cleared by the destructor: a repeat may end the step, and the wait with it.
    std::shared_ptr<bool> alive_;
};

}  // namespace kuldar
