#pragma once

// The classic Bluetooth side of one firmware update, the twin of the central manager: it turns
// the bridge's discovery strings into ClassicPeripheral objects, keeps those it has seen,
// connects and disconnects them and tells the classic steps and strategy when one was found,
// connected, disconnected or failed to connect. Classic robots are named by their hardware
// address.
//
// Calls come on the main queue. The lock guards the list against re-entry; events are raised
// after it is released, so a handler may do anything with the manager.
#include "firmware/engine/EventArgs.h"
#include "firmware/engine/FWUStatus.h"
#include "firmware/platform/ClassicPeripheral.h"
#include "firmware/platform/PlatformClassicBridge.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace firmware_updater {

class ClassicBTManager {
public:
    struct PeripheralEventArgs {
        std::shared_ptr<ClassicPeripheral> peripheral;
    };

    // Every handled discovery string, for a new or an already known accessory.
    Event<ClassicBTManager, PeripheralEventArgs> PeripheralDiscovered;
    Event<ClassicBTManager, PeripheralEventArgs> PeripheralConnected;
    Event<ClassicBTManager, PeripheralEventArgs> PeripheralDisconnected;
    // Raised after the accessory went back to disconnected.
    Event<ClassicBTManager, PeripheralEventArgs> PeripheralFailedToConnect;

    ClassicBTManager();
    // Disconnects every accessory that is not disconnected. A platform discovery goes on.
    ~ClassicBTManager();
    ClassicBTManager(const ClassicBTManager&) = delete;
    ClassicBTManager& operator=(const ClassicBTManager&) = delete;

    // Drops the accessories that are disconnected and starts a discovery; -600 when one of this
    // manager already runs. A refusal of the platform is only logged: the waiting step's
    // time-out covers it.
    FWUStatus startScanning();
    // -600 when no discovery of this manager runs.
    FWUStatus stopScanning();
    void handleDiscoveryStringReceived(const std::string& discoveryString);

    // Only a disconnected accessory is asked to connect; the outcome is PeripheralConnected or
    // PeripheralFailedToConnect (also raised at once when the platform refuses the request), or
    // nothing (a step's time-out then ends the wait).
    void connectPeripheral(const std::shared_ptr<ClassicPeripheral>& peripheral);
    // At once; the state changes when the platform reports the session closed.
    void disconnectPeripheral(const std::shared_ptr<ClassicPeripheral>& peripheral);

    // The first accessory whose address equals the text exactly, or null.
    std::shared_ptr<ClassicPeripheral> findPeripheralByAddress(const std::string& address) const;
    std::vector<std::shared_ptr<ClassicPeripheral>> getPeripherals() const;
    // Set once the platform reported classic Bluetooth off; never cleared.
    bool isBluetoothUnavailable() const { return bluetoothUnavailable_; }

private:
    using Bridge = PlatformClassicBridge;

    void onReceivedDiscoveryString(Bridge&, const Bridge::ReceivedDiscoveryStringEventArgs& args);
    void onPeripheralStateChanged(Bridge&, const Bridge::PeripheralStateChangedEventArgs& args);
    void onBluetoothUnavailable(Bridge&, const EventArgs&);
    std::shared_ptr<ClassicPeripheral> findByHandle(Bridge::Handle handle) const;
    void failedToConnect(const std::shared_ptr<ClassicPeripheral>& peripheral);

    mutable std::recursive_mutex mutex_;
    std::vector<std::shared_ptr<ClassicPeripheral>> peripherals_;
    bool scanning_ = false;
    bool bluetoothUnavailable_ = false;
    Bridge& bridge_;
};

}  // namespace firmware_updater
