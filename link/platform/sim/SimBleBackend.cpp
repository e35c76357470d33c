/*
 * Simulates a Bluetooth central on timers. A connect puts the identifier into connecting_,
 * attemptConnect trades it for a session in sessions_, and disconnect or linkEnded takes that out
 * again; GATT requests go to the session, or fail here when there is none. Map keys are upper
 * case, so callers may use either letter case. Delayed tasks look at events_ when they run, so
 * clearing it silences reports still pending. The mutex covers only robots_ and power_; the other
 * members must stay on one thread.
 */
#include "link/platform/sim/SimBleBackend.h"

#include "link/platform/BleBackendEvents.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace kuldar {

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

SimBleBackend::SimBleBackend() = default;

SimBleBackend::~SimBleBackend() {
    // Cleared before the sessions close, because they fetch the listener through events() and get
    // null from here on.
    events_ = nullptr;
    for (auto& [identifier, session] : sessions_) session->close();
}

void SimBleBackend::addRobot(std::shared_ptr<SimRobot> robot) {
    std::lock_guard lock(mutex_);
    robots_[upper(robot->identifier())] = std::move(robot);
}

void SimBleBackend::removeRobot(const std::string& identifier) {
    // Dropped before the lock is taken: ending a link can call back into the backend, and mutex_
    // is not recursive, so a robot() or powerState() call under it would deadlock.
    endSession(upper(identifier));
    std::lock_guard lock(mutex_);
    robots_.erase(upper(identifier));
}

std::shared_ptr<SimRobot> SimBleBackend::robot(const std::string& identifier) const {
    std::lock_guard lock(mutex_);
    const auto found = robots_.find(upper(identifier));
    return found == robots_.end() ? nullptr : found->second;
}

// Returns a copy so that advertise can call the listener without holding the lock; the shared
// pointers keep a robot alive even if it is removed meanwhile.
std::vector<std::shared_ptr<SimRobot>> SimBleBackend::robotsCopy() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<SimRobot>> robots;
    for (const auto& [identifier, robot] : robots_) robots.push_back(robot);
    return robots;
}

void SimBleBackend::setEvents(BleBackendEvents* events) { events_ = events; }

BlePowerState SimBleBackend::powerState() const {
    std::lock_guard lock(mutex_);
    return power_;
}

bool SimBleBackend::knowsPeripheral(const std::string& identifier) const { return robot(identifier) != nullptr; }

void SimBleBackend::setPowered(bool powered) { setPowerState(powered ? BlePowerState::PoweredOn : BlePowerState::PoweredOff); }

void SimBleBackend::setPowerState(BlePowerState state) {
    const bool powered = state == BlePowerState::PoweredOn;
    {
        // The lock ends with this block, since stopScan, endSession and the listener must run
        // without it.
        std::lock_guard lock(mutex_);
        if (power_ == state) return;
        power_ = state;
    }
    timers_.after({}, [this, state] {
        if (events_) events_->powerStateChanged(state);
    });
    if (powered) return;
    stopScan();
    // Emptying connecting_ up front makes an attemptConnect timer still pending return without a
    // second report for the same identifier.
    for (const auto& id : std::exchange(connecting_, {})) {
        timers_.after({}, [this, id] {
            if (events_) events_->connectFailed(id);
        });
    }
    while (!sessions_.empty()) endSession(sessions_.begin()->first);
}

void SimBleBackend::startScan(const std::vector<std::string>& serviceUuids) {
    scanServices_.clear();
    for (const auto& uuid : serviceUuids) scanServices_.push_back(upper(uuid));
    if (powerState() != BlePowerState::PoweredOn) return;
    // A second startScan only changes the filter; another timer chain would make each robot
    // advertise twice per interval.
    const bool running = scanning_;
    scanning_ = true;
    if (!running) scanTimer_.after({}, [this] { advertise(); });
}

void SimBleBackend::stopScan() {
    scanning_ = false;
    scanTimer_.cancelAll();
}

bool SimBleBackend::advertisesWanted(const SimRobot& robot) const {
    if (!robot.isAdvertising() || robot.model().isClassic()) return false;
    if (scanServices_.empty()) return true;
    const SimGattLayout layout(robot.model());
    // The filter was put in upper case by startScan, so the layout's UUID has to be spelled that
    // way to match.
    return std::find(scanServices_.begin(), scanServices_.end(), layout.advertisedService()) != scanServices_.end();
}

// Each robot in range advertises once per interval while the scan runs.
void SimBleBackend::advertise() {
    if (!scanning_) return;
    for (const auto& robot : robotsCopy()) {
        // events_ is checked for each robot because the listener may clear it during the loop.
        if (!advertisesWanted(*robot) || !events_) continue;
        events_->advertisementReceived({robot->identifier(), robot->name(), robot->name(), robot->rssi()});
    }
    scanTimer_.after(advertisingInterval_, [this] { advertise(); });
}

void SimBleBackend::connect(const std::string& identifier) {
    const std::string id = upper(identifier);
    const auto target = robot(id);
    if (!target || powerState() != BlePowerState::PoweredOn) {
        // An unknown robot has no timing of its own, so the default connect time stands in; the
        // failure is still reported later, not from within this call.
        timers_.after(target ? target->timing().connect : SimTiming{}.connect, [this, id] {
            if (events_) events_->connectFailed(id);
        });
        return;
    }
    // Connecting twice adds one entry but two timers; the first to get through erases the
    // identifier and the other returns, so there is one report.
    connecting_.insert(id);
    timers_.after(target->timing().connect, [this, id] { attemptConnect(id); });
}

// A robot that is restarting or out of range: the attempt waits for it, as a radio would.
void SimBleBackend::attemptConnect(const std::string& identifier) {
    const auto target = robot(identifier);
    // A missing entry means that disconnect or a power change has already given up this attempt.
    if (connecting_.count(identifier) == 0 || !target) return;
    if (target->faults().refuseConnection) {
        connecting_.erase(identifier);
        if (events_) events_->connectFailed(identifier);
        return;
    }
    if (!target->isInRange()) {
        // The wait has no limit. At an interval of 100 ms, a robot back in range 250 ms after the
        // first attempt is reached by the third retry, at 300 ms.
        timers_.after(advertisingInterval_, [this, identifier] { attemptConnect(identifier); });
        return;
    }
    connecting_.erase(identifier);
    if (!sessions_.count(identifier)) {
        auto session = std::make_shared<SimBleSession>(
            target, [this] { return events(); }, [this](SimBleSession& ended) { linkEnded(ended); });
        // Stored before open, so that linkEnded can find the session if the link ends while
        // opening.
        sessions_[identifier] = session;
        session->open();
    }
    if (events_) events_->connected(identifier);
}

void SimBleBackend::disconnect(const std::string& identifier) {
    const std::string id = upper(identifier);
    // Giving up a pending connect is also reported as disconnected; an identifier with neither
    // link nor attempt gets no report.
    const bool wasConnecting = connecting_.erase(id) != 0;
    const auto found = sessions_.find(id);
    if (found == sessions_.end() && !wasConnecting) return;
    const auto delay = found != sessions_.end() ? found->second->robot().timing().disconnect : SimTiming{}.disconnect;
    if (found != sessions_.end()) {
        // This copy keeps the session alive through close once the map has let go of it.
        auto session = found->second;
        sessions_.erase(found);
        session->close();
    }
    timers_.after(delay, [this, id] {
        if (events_) events_->disconnected(id);
    });
}

// The robot ended the link; the application hears of it after the radio's time.
void SimBleBackend::linkEnded(SimBleSession& session) {
    // Identifier and delay are read before the erase, which may release the session behind the
    // reference.
    const std::string id = upper(session.robot().identifier());
    const auto delay = session.robot().timing().disconnect;
    const auto found = sessions_.find(id);
    // Comparing the pointers keeps a newer session under the same identifier from being erased in
    // place of the ended one.
    if (found != sessions_.end() && found->second.get() == &session) sessions_.erase(found);
    timers_.after(delay, [this, id] {
        if (events_) events_->disconnected(id);
    });
}

void SimBleBackend::endSession(const std::string& identifier) {
    const auto found = sessions_.find(identifier);
    // Erasing is left to linkEnded. The loop in setPowerState runs until sessions_ is empty, so it
    // relies on the entry being gone when dropLink returns.
    if (found != sessions_.end()) found->second->dropLink();
}

SimBleSession* SimBleBackend::session(const std::string& identifier) const {
    const auto found = sessions_.find(upper(identifier));
    return found == sessions_.end() ? nullptr : found->second.get();
}

void SimBleBackend::discoverServices(const std::string& identifier) {
    // Without a link this request is dropped with no report, unlike the ones below.
    if (auto* link = session(identifier)) link->discoverServices();
}

void SimBleBackend::write(const std::string& identifier, const std::string& serviceUuid,
                          const std::string& characteristicUuid, const std::vector<std::uint8_t>& value,
                          bool withResponse) {
    if (auto* link = session(identifier)) {
        link->write(serviceUuid, characteristicUuid, value, withResponse);
    } else if (withResponse) {
        // Only a write with response has an outcome to report. The strings are captured by copy
        // because the caller's references may be gone when the timer fires.
        timers_.after(SimTiming{}.write, [=, this] {
            if (events_) events_->characteristicWritten(identifier, serviceUuid, characteristicUuid, false);
        });
    }
}

void SimBleBackend::read(const std::string& identifier, const std::string& serviceUuid,
                         const std::string& characteristicUuid) {
    if (auto* link = session(identifier)) {
        link->read(characteristicUuid);
        return;
    }
    timers_.after(SimTiming{}.read, [=, this] {
        if (events_) events_->characteristicValue(identifier, serviceUuid, characteristicUuid, {}, false);
    });
}

void SimBleBackend::setNotify(const std::string& identifier, const std::string& serviceUuid,
                              const std::string& characteristicUuid, bool enabled) {
    if (auto* link = session(identifier)) {
        link->setNotify(characteristicUuid, enabled);
        return;
    }
    timers_.after(SimTiming{}.notifySwitch, [=, this] {
        // Reports false whichever way the switch was asked to go, as nothing can notify without a
        // link.
        if (events_) events_->notificationStateChanged(identifier, serviceUuid, characteristicUuid, false);
    });
}

}  // namespace kuldar
