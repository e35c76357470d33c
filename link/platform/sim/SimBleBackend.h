#pragma once

#include "link/platform/BleBackend.h"
#include "link/platform/sim/SimBleSession.h"
#include "link/platform/sim/SimRobot.h"
#include "link/platform/sim/SimTimers.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kuldar {

// A Bluetooth LE central whose peripherals are simulated robots. Runs on the main queue: every
// outcome is reported from a task posted there after the robot's radio time.
class SimBleBackend : public BleBackend {
public:
    SimBleBackend();
    ~SimBleBackend() override;

    // Robots in range. The backend shares ownership; removing a connected robot drops its link.
    void addRobot(std::shared_ptr<SimRobot> robot);
    void removeRobot(const std::string& identifier);
    std::shared_ptr<SimRobot> robot(const std::string& identifier) const;

    // Fault switch: the adapter goes off (every link drops, the scan ends) or comes back on.
    void setPowered(bool powered);
    // The same for any state: a computer without an adapter is Unsupported.
    void setPowerState(BlePowerState state);
    void setAdvertisingInterval(std::chrono::steady_clock::duration interval) { advertisingInterval_ = interval; }
    bool isScanning() const { return scanning_; }

    void setEvents(BleBackendEvents* events) override;
    BlePowerState powerState() const override;
    bool knowsPeripheral(const std::string& identifier) const override;
    void startScan(const std::vector<std::string>& serviceUuids) override;
    void stopScan() override;
    void connect(const std::string& identifier) override;
    void disconnect(const std::string& identifier) override;
    void discoverServices(const std::string& identifier) override;
    void write(const std::string& identifier, const std::string& serviceUuid, const std::string& characteristicUuid,
               const std::vector<std::uint8_t>& value, bool withResponse) override;
    void read(const std::string& identifier, const std::string& serviceUuid,
              const std::string& characteristicUuid) override;
    void setNotify(const std::string& identifier, const std::string& serviceUuid,
                   const std::string& characteristicUuid, bool enabled) override;

private:
    void advertise();
    bool advertisesWanted(const SimRobot& robot) const;
    void attemptConnect(const std::string& identifier);
    void linkEnded(SimBleSession& session);
    void endSession(const std::string& identifier);
    SimBleSession* session(const std::string& identifier) const;
    std::vector<std::shared_ptr<SimRobot>> robotsCopy() const;
    BleBackendEvents* events() const { return events_; }

    mutable std::mutex mutex_;  // guards robots_ and power_, which other threads may ask about
    std::map<std::string, std::shared_ptr<SimRobot>> robots_;
    BlePowerState power_ = BlePowerState::PoweredOn;

    BleBackendEvents* events_ = nullptr;
    std::map<std::string, std::shared_ptr<SimBleSession>> sessions_;
    std::set<std::string> connecting_;
    bool scanning_ = false;
    std::vector<std::string> scanServices_;
    std::chrono::steady_clock::duration advertisingInterval_ = std::chrono::milliseconds(100);
    SimTimers timers_;
    SimTimers scanTimer_;
};

}  // namespace kuldar
