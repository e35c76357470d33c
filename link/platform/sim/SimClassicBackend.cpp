/*
 * Keeps simulated robots and their open sessions, and turns changes to them into accessory and
 * session events. Events are queued on timers_ and read events_ as they fire, so clearing the
 * listener silences those still waiting. mutex_ covers robots_ and powered_ only; sessions_,
 * events_ and timers_ are used without it. A session that ends by itself comes back through
 * sessionEnded, while closeSession ends one without an event.
 */
#include "link/platform/sim/SimClassicBackend.h"

#include "link/platform/ClassicBackendEvents.h"

#include <utility>

namespace kuldar {

SimClassicBackend::SimClassicBackend() = default;

SimClassicBackend::~SimClassicBackend() {
    // Cleared first so that nothing set off by the closing sessions reaches the listener. close
    // does not call back into sessionEnded, so sessions_ stays unchanged during the loop.
    events_ = nullptr;
    for (auto& [id, session] : sessions_) session->close();
}

ClassicAccessory SimClassicBackend::accessoryOf(const SimRobot& robot) {
    return ClassicAccessory{robot.name(), "SIM-" + std::to_string(robot.model().toyType), robot.identifier(),
                            {kRobotProtocol}};
}

void SimClassicBackend::addRobot(std::shared_ptr<SimRobot> robot) {
    // Described before the pointer is moved into the map.
    const ClassicAccessory accessory = accessoryOf(*robot);
    {
        std::lock_guard lock(mutex_);
        robots_[robot->identifier()] = std::move(robot);
        // A robot added while power is off is kept silently; setPowered(true) announces it.
        if (!powered_) return;
    }
    timers_.after({}, [this, accessory] {
        if (events_) events_->accessoryConnected(accessory);
    });
}

void SimClassicBackend::removeRobot(const std::string& address) {
    // Done outside the lock, as dropping a link calls into the robot and back into this backend,
    // and mutex_ is not recursive.
    endSessionsOf(address);
    {
        std::lock_guard lock(mutex_);
        // The erase comes first, so the robot goes even while power is off; only the event is
        // skipped.
        if (robots_.erase(address) == 0 || !powered_) return;
    }
    timers_.after({}, [this, address] {
        if (events_) events_->accessoryDisconnected(address);
    });
}

std::shared_ptr<SimRobot> SimClassicBackend::robot(const std::string& address) const {
    std::lock_guard lock(mutex_);
    const auto found = robots_.find(address);
    return found == robots_.end() ? nullptr : found->second;
}

void SimClassicBackend::setPowered(bool powered) {
    std::vector<ClassicAccessory> changed;
    {
        std::lock_guard lock(mutex_);
        if (powered_ == powered) return;
        powered_ = powered;
        for (const auto& [address, robot] : robots_) changed.push_back(accessoryOf(*robot));
    }
    // powered_ is already false here, so an attempt to reopen a session during the drops is
    // refused.
    if (!powered)
        for (const auto& accessory : changed) endSessionsOf(accessory.address);
    timers_.after({}, [this, powered, changed] {
        for (const auto& accessory : changed) {
            // Tested for each accessory, because a callback may clear the listener.
            if (!events_) return;
            if (powered) events_->accessoryConnected(accessory);
            else events_->accessoryDisconnected(accessory.address);
        }
    });
}

void SimClassicBackend::setEvents(ClassicBackendEvents* events) { events_ = events; }

std::vector<ClassicAccessory> SimClassicBackend::connectedAccessories() const {
    std::lock_guard lock(mutex_);
    std::vector<ClassicAccessory> accessories;
    if (!powered_) return accessories;
    for (const auto& [address, robot] : robots_)
        if (robot->isInRange()) accessories.push_back(accessoryOf(*robot));
    return accessories;
}

bool SimClassicBackend::openSession(SessionId session, const std::string& address, const std::string& protocol) {
    // robot() locks mutex_ itself, so powered_ is read under a separate lock afterwards.
    const auto target = robot(address);
    const bool connected = [&] {
        std::lock_guard lock(mutex_);
        return powered_;
    }();
    if (!target || !connected || protocol != kRobotProtocol || target->isLinked() || !target->isInRange() ||
        target->faults().refuseConnection)
        return false;
    auto created = std::make_shared<SimClassicSession>(
        session, target, [this] { return events_; },
        [this](SimClassicSession& ended, bool error) { sessionEnded(ended, error); });
    // Stored before open, so that a link dropped during it finds its entry to erase.
    sessions_[session] = created;
    created->open();
    return true;
}

void SimClassicBackend::closeSession(SessionId session) {
    const auto found = sessions_.find(session);
    if (found == sessions_.end()) return;
    // Holds the session while it is closed, since the map's reference is gone by then.
    auto closing = found->second;
    sessions_.erase(found);
    closing->close();
}

long SimClassicBackend::write(SessionId session, const std::uint8_t* bytes, std::size_t length) {
    const auto found = sessions_.find(session);
    if (found == sessions_.end()) return -1;
    return found->second->write(bytes, length);
}

void SimClassicBackend::sessionEnded(SimClassicSession& session, bool error) {
    // Id and delay are read before the erase gives up the map's reference to the session.
    const SessionId id = session.id();
    const auto delay = session.robot().timing().disconnect;
    sessions_.erase(id);
    timers_.after(delay, [this, id, error] {
        if (events_) events_->sessionEnded(id, error);
    });
}

void SimClassicBackend::endSessionsOf(const std::string& address) {
    // Collected first, because dropLink leads to sessionEnded, which erases from sessions_ and
    // would invalidate a running iteration.
    std::vector<std::shared_ptr<SimClassicSession>> ending;
    for (const auto& [id, session] : sessions_)
        if (session->robot().identifier() == address) ending.push_back(session);
    for (const auto& session : ending) session->dropLink();
}

}  // namespace kuldar
