#pragma once

#include "link/init/InitStep.h"
#include "link/platform/MainQueue.h"
#include "link/platform/MainQueueTimer.h"
#include "link/toy/Connection.h"

#include <chrono>
#include <functional>
#include <string>

namespace kuldar {

// A step's bounded wait for the robot: a value read, a write or notification switch confirmed,
// an answer to a command. A robot that never answers (an answer lost or spoilt on the radio, a
// link that went quiet) would otherwise leave the sequence, and the robot object, connecting for
// ever. When the time runs out the step stops listening, initialisation failed is recorded on
// the link and the step reports its failure, so the robot ends as a failed connection.
//
// The limit is that of the other waits of the sequence (the characteristic wait's 3 seconds),
// well inside the application's connect watchdog, which stays the outer guard. Main queue only;
// destroying the wait with its step drops it.
class RobotWait {
public:
    static constexpr MainQueue::Duration kLimit = std::chrono::seconds(3);

    // Starts or restarts the wait. `what` names the step in the error line; `stopListening`
    // undoes what the step registered, before initialisation failed is recorded.
    void start(InitStep& step, Connection& connection, std::string what,
               std::function<void()> stopListening, MainQueue::Duration limit = kLimit);
    void stop() { timer_.stop(); }
    bool isWaiting() const { return timer_.isWaiting(); }

private:
    MainQueueTimer timer_;
};

}  // namespace kuldar
