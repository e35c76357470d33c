#pragma once

#include "link/platform/ClassicBackend.h"
#include "link/platform/sim/SimClassicSession.h"
#include "link/platform/sim/SimRobot.h"
#include "link/platform/sim/SimTimers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kuldar {

// The classic accessory service with simulated classic robots as its accessories: a robot is
// connected to the system while it is in range, powered and not restarting. Main queue only,
// except available() and connectedAccessories().
class SimClassicBackend : public ClassicBackend {
public:
    static constexpr const char* kRobotProtocol = "com.velmont.robotprotocol";

    SimClassicBackend();
    ~SimClassicBackend() override;

    void addRobot(std::shared_ptr<SimRobot> robot);
    void removeRobot(const std::string& address);
    std::shared_ptr<SimRobot> robot(const std::string& address) const;
    // Fault switch: off disconnects every accessory from the system.
    void setPowered(bool powered);

    void setEvents(ClassicBackendEvents* events) override;
    bool available() const override { return true; }
    std::vector<ClassicAccessory> connectedAccessories() const override;
    bool openSession(SessionId session, const std::string& address, const std::string& protocol) override;
    void closeSession(SessionId session) override;
    long write(SessionId session, const std::uint8_t* bytes, std::size_t length) override;

private:
    static ClassicAccessory accessoryOf(const SimRobot& robot);
    void sessionEnded(SimClassicSession& session, bool error);
    void endSessionsOf(const std::string& address);

    mutable std::mutex mutex_;  // guards robots_ and powered_
    std::map<std::string, std::shared_ptr<SimRobot>> robots_;
    bool powered_ = true;

    ClassicBackendEvents* events_ = nullptr;
    std::map<SessionId, std::shared_ptr<SimClassicSession>> sessions_;
    SimTimers timers_;
};

}  // namespace kuldar
