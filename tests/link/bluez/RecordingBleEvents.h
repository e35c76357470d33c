#pragma once

#include "link/platform/BleBackendEvents.h"

#include <functional>
#include <thread>
#include <vector>

namespace kuldar::test {

// Keeps the power, scan and link reports of a Bluetooth LE backend and pokes a waiting test.
class RecordingBleEvents : public BleBackendEvents {
public:
    std::vector<BlePowerState> powerStates;
    std::vector<BleAdvertisement> advertisements;
    std::vector<std::string> links;  // "connected ID", "connect failed ID", "disconnected ID"
    std::thread::id linkThread;       // where the last link report came from
    std::function<void()> poke;

    void powerStateChanged(BlePowerState state) override {
        powerStates.push_back(state);
        if (poke) poke();
    }
    void advertisementReceived(const BleAdvertisement& advertisement) override {
        advertisements.push_back(advertisement);
        if (poke) poke();
    }
    void connected(const std::string& id) override { link("connected " + id); }
    void connectFailed(const std::string& id) override { link("connect failed " + id); }
    void disconnected(const std::string& id) override { link("disconnected " + id); }
    void characteristicsDiscovered(const std::string&, const std::string&, const std::vector<BleCharacteristic>&) override {}
    void characteristicWritten(const std::string&, const std::string&, const std::string&, bool) override {}
    void characteristicValue(const std::string&, const std::string&, const std::string&,
                             const std::vector<std::uint8_t>&, bool) override {}
    void notificationStateChanged(const std::string&, const std::string&, const std::string&, bool) override {}

private:
    void link(const std::string& report) {
        links.push_back(report);
        linkThread = std::this_thread::get_id();
        if (poke) poke();
    }
};

}  // namespace kuldar::test
