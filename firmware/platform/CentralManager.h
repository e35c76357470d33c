#pragma once

// The Bluetooth LE central of one firmware update, shared by a strategy and its steps. It turns
// the bridge's discovery strings into Peripheral objects, keeps those it has seen, connects and
// disconnects them, follows the platform's connection reports and tells the steps: a peripheral
// was seen, connected, disconnected. It does not filter by name: the steps choose their robot.
//
// Calls come on the main queue. The lock guards the list against re-entry; events are raised
// after it is released, so a handler may do anything with the manager, even let it go.
#include "firmware/engine/EventArgs.h"
#include "firmware/engine/FWUStatus.h"
#include "firmware/platform/Peripheral.h"
#include "firmware/platform/PlatformBleBridge.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace firmware_updater {

class CentralManager {
public:
    struct PeripheralEventArgs {
        std::shared_ptr<Peripheral> peripheral;
    };

    // Every handled discovery string, for a new or an already known peripheral.
    Event<CentralManager, PeripheralEventArgs> PeripheralDiscovered;
    Event<CentralManager, PeripheralEventArgs> PeripheralConnected;
    Event<CentralManager, PeripheralEventArgs> PeripheralDisconnected;

    CentralManager();
    // Disconnects, at once, every peripheral that is not disconnected. A platform scan goes on.
    ~CentralManager();
    CentralManager(const CentralManager&) = delete;
    CentralManager& operator=(const CentralManager&) = delete;

    // Drops every peripheral that is not connected and scans for the services; -600 when a scan
    // of this manager already runs.
    FWUStatus startScanning(const std::vector<std::string>& serviceUuids);
    // -600 when no scan of this manager runs.
    FWUStatus stopScanning();
    // With a discovery string the host already knows: drops every peripheral that is not
    // connected and handles the string at once, without scanning. Without one: scans.
    FWUStatus setPeripheralWithServices(const std::vector<std::string>& serviceUuids,
                                        const std::string& discoveryString);
    void handleDiscoveryStringReceived(const std::string& discoveryString);

    // Only a disconnected peripheral is asked to connect; the outcome is PeripheralConnected,
    // or nothing (a step's time-out then ends the wait).
    void connectPeripheral(const std::shared_ptr<Peripheral>& peripheral);
    // Deferred to the next message-pump pass.
    void disconnectPeripheral(const std::shared_ptr<Peripheral>& peripheral);
    // The same for the peripheral of that name, when it is connected: how a strategy that ends
    // leaves its robot free for the next connection.
    void disconnectPeripheralNamed(const std::string& name);

    // The first peripheral whose name equals the text exactly, or null.
    std::shared_ptr<Peripheral> findPeripheralByName(const std::string& name) const;
    std::vector<std::shared_ptr<Peripheral>> getPeripherals() const;
    // Set once the platform reported Bluetooth off, unsupported or not authorized; never cleared.
    bool isBluetoothUnavailable() const { return bluetoothUnavailable_; }

private:
    using Bridge = PlatformBleBridge;

    void onReceivedDiscoveryString(Bridge&, const Bridge::ReceivedDiscoveryStringEventArgs& args);
    void onPeripheralStateChanged(Bridge&, const Bridge::PeripheralStateChangedEventArgs& args);
    void onBluetoothUnavailable(Bridge&, const EventArgs&);
    void prune();
    std::shared_ptr<Peripheral> findByHandle(PeripheralHandle handle) const;

    mutable std::recursive_mutex mutex_;
    std::vector<std::string> services_;
    std::vector<std::shared_ptr<Peripheral>> peripherals_;
    bool scanning_ = false;
    bool bluetoothUnavailable_ = false;
    Bridge& bridge_;
};

}  // namespace firmware_updater
