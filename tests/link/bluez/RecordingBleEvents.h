#pragma once

#include "link/platform/BleBackendEvents.h"

#include <functional>
#include <vector>

namespace kuldar::test {

// Keeps the power and scan reports of a Bluetooth LE backend and pokes a waiting test.
class RecordingBleEvents : public BleBackendEvents {
public:
    std::vector<BlePowerState> powerStates;
    std::vector<BleAdvertisement> advertisements;
    std::function<void()> poke;

    void powerStateChanged(BlePowerState state) override {
        powerStates.push_back(state);
        if (poke) poke();
    }
    void advertisementReceived(const BleAdvertisement& advertisement) override {
        advertisements.push_back(advertisement);
        if (poke) poke();
    }
    void connected(const std::string&) override {}
    void connectFailed(const std::string&) override {}
    void disconnected(const std::string&) override {}
    void characteristicsDiscovered(const std::string&, const std::string&, const std::vector<BleCharacteristic>&) override {}
    void characteristicWritten(const std::string&, const std::string&, const std::string&, bool) override {}
    void characteristicValue(const std::string&, const std::string&, const std::string&,
                             const std::vector<std::uint8_t>&, bool) override {}
    void notificationStateChanged(const std::string&, const std::string&, const std::string&, bool) override {}
};

}  // namespace kuldar::test
