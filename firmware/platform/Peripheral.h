#pragma once

// One advertising Bluetooth LE robot as the engine sees it. The central manager makes it from a
// discovery string, connects it and sets its state and handle; while connected it files the
// characteristics the platform reports by their hash and offers the steps what they do with a
// characteristic: write, read, ask for notifications, and hear of confirmations, values and
// option changes. The same object is reused when the robot connects again (with a new handle).
//
// Runs on the main queue only, like the bridge it listens to.
#include "firmware/engine/EventArgs.h"
#include "firmware/platform/Characteristic.h"
#include "firmware/platform/PlatformBleBridge.h"
#include "firmware/platform/PeripheralState.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace firmware_updater {

class Peripheral {
public:
    enum class State : int32_t { disconnected = 0, connecting = 1, connected = 2 };

    // The characteristic pointers stay valid until the same hash is discovered again or the
    // peripheral goes.
    struct DiscoveredCharacteristicEventArgs {
        Characteristic* characteristic;
    };
    struct DidWriteCharacteristicEventArgs {
        Characteristic* characteristic;
        // False when the platform reported the write with response as failed.
        bool success;
    };
    struct DidUpdateCharacteristicEventArgs {
        Characteristic* characteristic;  // already holds the new value
    };
    struct DidChangeCharacteristicOptionsEventArgs {
        Characteristic* characteristic;
    };

    Event<Peripheral, DiscoveredCharacteristicEventArgs> DiscoveredCharacteristic;
    Event<Peripheral, DidWriteCharacteristicEventArgs> DidWriteCharacteristic;
    Event<Peripheral, DidUpdateCharacteristicEventArgs> DidUpdateCharacteristic;
    Event<Peripheral, DidChangeCharacteristicOptionsEventArgs> DidChangeCharacteristicOptions;

    Peripheral(std::string name, std::string id, int8_t rssi, std::string discoveryString);
    ~Peripheral();
    Peripheral(const Peripheral&) = delete;
    Peripheral& operator=(const Peripheral&) = delete;

    const std::string& getName() const { return name_; }
    const std::string& getId() const { return id_; }
    int8_t getRssi() const { return rssi_; }
    // Keeps the low 8 bits.
    void setRssi(int32_t rssi) { rssi_ = static_cast<int8_t>(rssi); }
    const std::string& getDiscoveryString() const { return discoveryString_; }
    // The state and the handle are the central manager's to set.
    State getState() const { return state_; }
    void setState(State state) { state_ = state; }
    PeripheralHandle getHandle() const { return handle_; }
    void setHandle(PeripheralHandle handle) { handle_ = handle; }

    // In ascending hash order.
    std::vector<Characteristic*> getCharacteristics() const;
    // The first, in ascending hash order, whose UUID equals the text exactly (letter case
    // counts; the platform reports upper case), or null.
    Characteristic* findCharacteristic(const std::string& uuid) const;

    // Sends the characteristic's current value as one platform write; the caller stores the
    // bytes first. Refused with a log line only while disconnected.
    void writeCharacteristic(const Characteristic& characteristic, bool withResponse);
    // The value arrives as DidUpdateCharacteristic.
    void readCharacteristic(const Characteristic& characteristic);
    // Always asks for notifications on; the outcome arrives as DidChangeCharacteristicOptions.
    void setNotify(const Characteristic& characteristic, bool enabled);
    // Asynchronous: the platform is asked at the next message-pump pass, for the handle as it is
    // now. Neither form changes the state: the platform's report does.
    void disconnect(bool asynchronous);

    static int writeAckInterval();

    // The state a platform state report moves a peripheral to: connected and disconnected only.
    static std::optional<State> stateAfter(PeripheralState reported);

private:
    using Bridge = PlatformBleBridge;

    void onDiscoveredCharacteristic(Bridge&, const Bridge::PeripheralDiscoveredCharacteristicEventArgs& args);
    void onWroteCharacteristic(Bridge&, const Bridge::PeripheralWroteCharacteristicEventArgs& args);
    void onUpdatedCharacteristic(Bridge&, const Bridge::PeripheralUpdatedCharacteristicEventArgs& args);
    void onChangedOptions(Bridge&, const Bridge::PeripheralChangedOptionsEventArgs& args);
    bool isOwn(PeripheralHandle handle) const;
    // The characteristic of this peripheral's report, or null for another peripheral's report
    // or a hash it does not know.
    Characteristic* reported(PeripheralHandle handle, uint32_t hash) const;

    PeripheralHandle handle_ = nullptr;
    std::string name_;
    std::string id_;
    int8_t rssi_;
    std::string discoveryString_;
    State state_ = State::disconnected;
    std::map<uint32_t, std::unique_ptr<Characteristic>> characteristics_;
};

}  // namespace firmware_updater
