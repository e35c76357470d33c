#pragma once

#include "link/platform/ClassicBackend.h"
#include "link/platform/sim/SimRobotPort.h"
#include "link/platform/sim/SimTimers.h"

#include <functional>
#include <memory>
#include <vector>

namespace kuldar {

class ClassicBackendEvents;
class SimRobot;

// One serial session with the simulated classic robot. Bytes written reach the robot after the
// robot's radio time; the robot's frames arrive in pieces of 20 bytes at most.
class SimClassicSession : public SimRobotPort, public std::enable_shared_from_this<SimClassicSession> {
public:
    using SessionId = ClassicBackend::SessionId;
    using Events = std::function<ClassicBackendEvents*()>;
    using Ended = std::function<void(SimClassicSession&, bool error)>;

    static constexpr std::size_t kPieceSize = 20;

    SimClassicSession(SessionId id, std::shared_ptr<SimRobot> robot, Events events, Ended ended);
    ~SimClassicSession() override;

    SessionId id() const { return id_; }
    SimRobot& robot() { return *robot_; }
    void open();
    void close();
    // What ClassicBackend::write returns.
    long write(const std::uint8_t* bytes, std::size_t length);

    // SimRobotPort
    void sendApi(const std::vector<uint8_t>& frame) override;
    void dropLink() override;

private:
    void end(bool error);
    void later(std::chrono::steady_clock::duration delay, std::function<void()> task);

    SessionId id_;
    std::shared_ptr<SimRobot> robot_;
    Events events_;
    Ended ended_;
    SimTimers timers_;
    bool open_ = false;
};

}  // namespace kuldar
