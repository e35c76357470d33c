#pragma once

#include "link/platform/BleBackend.h"
#include "link/platform/BleBackendEvents.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kuldar::test {

// A Bluetooth LE backend that answers every request at once, the way a well-behaved adapter
// would answer later, and keeps a log of the requests it got.
class FakeBleBackend : public BleBackend {
public:
    struct Write {
        std::string identifier, service, characteristic;
        std::vector<std::uint8_t> value;
        bool withResponse;
    };

    // Set up by the test before use.
    BlePowerState power = BlePowerState::PoweredOn;
    std::set<std::string> knownIdentifiers;
    std::map<std::string, std::vector<BleCharacteristic>> services;  // by service UUID
    bool connectSucceeds = true;
    bool writesSucceed = true;
    std::vector<std::uint8_t> readValue;

    // As a radio does: a disconnect of a link that has already ended reports nothing.
    bool reportsOnlyARealLoss = false;
    // Connects and disconnects are only noted: the test reports their outcomes itself.
    bool answersLinkRequests = true;
    std::set<std::string> linked;

    // What the platform asked for.
    std::vector<std::string> requests;
    std::vector<Write> writes;
    std::vector<std::string> scannedServices;

    BleBackendEvents* events = nullptr;

    void setEvents(BleBackendEvents* e) override { events = e; }
    BlePowerState powerState() const override { return power; }
    bool knowsPeripheral(const std::string& identifier) const override {
        std::lock_guard lock(mutex_);
        return knownIdentifiers.count(identifier) > 0;
    }
    void startScan(const std::vector<std::string>& serviceUuids) override {
        scannedServices = serviceUuids;
        requests.push_back("startScan");
    }
    void stopScan() override { requests.push_back("stopScan"); }
    void connect(const std::string& identifier) override {
        requests.push_back("connect " + identifier);
        if (!answersLinkRequests) return;
        if (connectSucceeds) linked.insert(identifier);
        if (connectSucceeds) events->connected(identifier);
        else events->connectFailed(identifier);
    }
    void disconnect(const std::string& identifier) override {
        requests.push_back("disconnect " + identifier);
        if (!answersLinkRequests) return;
        if (linked.erase(identifier) > 0 || !reportsOnlyARealLoss) events->disconnected(identifier);
    }
    void discoverServices(const std::string& identifier) override {
        requests.push_back("discoverServices " + identifier);
        for (const auto& [service, characteristics] : services) {
            events->characteristicsDiscovered(identifier, service, characteristics);
        }
    }
    void write(const std::string& identifier, const std::string& service, const std::string& characteristic,
               const std::vector<std::uint8_t>& value, bool withResponse) override {
        writes.push_back({identifier, service, characteristic, value, withResponse});
        if (withResponse) events->characteristicWritten(identifier, service, characteristic, writesSucceed);
    }
    void read(const std::string& identifier, const std::string& service, const std::string& characteristic) override {
        requests.push_back("read " + characteristic);
        events->characteristicValue(identifier, service, characteristic, readValue, true);
    }
    void setNotify(const std::string& identifier, const std::string& service, const std::string& characteristic,
                   bool enabled) override {
        requests.push_back((enabled ? "notifyOn " : "notifyOff ") + characteristic);
        events->notificationStateChanged(identifier, service, characteristic, true);
    }

    void setPower(BlePowerState state) {
        power = state;
        events->powerStateChanged(state);
    }

private:
    mutable std::mutex mutex_;
};

}  // namespace kuldar::test
