/*
 * Keeps the peripherals of one update and turns the bridge's reports into events for the steps. A
 * discovery string, from a scan or handed in by the host, adds an entry or refreshes the one of
 * the same name. connectPeripheral stores the bridge's handle in that entry, and later state
 * reports find the entry by this handle. State reports are followed for the manager's whole life,
 * discovery strings only between startScanning and stopScanning.
 */
#include "firmware/platform/CentralManager.h"

#include "link/util/Log.h"

#include <algorithm>

namespace firmware_updater {

CentralManager::CentralManager() : bridge_(Bridge::instance())
{
    bridge_.PeripheralStateChanged.subscribe(this, &CentralManager::onPeripheralStateChanged);
    bridge_.BluetoothUnavailable.subscribe(this, &CentralManager::onBluetoothUnavailable);
}

CentralManager::~CentralManager()
{
    // The handlers go first, so a report caused by the disconnects below no longer reaches a
    // manager that is being destroyed.
    bridge_.PeripheralStateChanged.unsubscribe(this, &CentralManager::onPeripheralStateChanged);
    bridge_.ReceivedDiscoveryString.unsubscribe(this, &CentralManager::onReceivedDiscoveryString);
    bridge_.BluetoothUnavailable.unsubscribe(this, &CentralManager::onBluetoothUnavailable);
    for (const auto& peripheral : peripherals_) {
        if (peripheral->getState() != Peripheral::State::disconnected) {
            // False disconnects at once; the deferred form waits for a message-pump pass, and by
            // then this manager is gone.
            peripheral->disconnect(false);
        }
    }
}

FWUStatus CentralManager::startScanning(const std::vector<std::string>& serviceUuids)
{
    if (scanning_) {
        return status::scanStateRefused;
    }
    Log_info("Starting scanning!");
    scanning_ = true;
    {
        std::lock_guard lock(mutex_);
        prune();
        services_ = serviceUuids;
    }
    // Subscribed before the scan starts, so a string reported during the start call is not missed.
    bridge_.ReceivedDiscoveryString.subscribe(this, &CentralManager::onReceivedDiscoveryString);
    bridge_.startScanning(serviceUuids);
    return status::ok;
}

FWUStatus CentralManager::stopScanning()
{
    if (!scanning_) {
        return status::scanStateRefused;
    }
    scanning_ = false;
    // Unsubscribed before the platform stops, so a late string adds no peripheral. The list itself
    // stays, and the steps can still connect what was found.
    bridge_.ReceivedDiscoveryString.unsubscribe(this, &CentralManager::onReceivedDiscoveryString);
    bridge_.stopScanning();
    return status::ok;
}

FWUStatus CentralManager::setPeripheralWithServices(const std::vector<std::string>& serviceUuids,
                                                    const std::string& discoveryString)
{
    Log_info("CentralManager | setPeripheralWithServices");
    if (discoveryString.empty()) {
        return startScanning(serviceUuids);
    }
    {
        std::lock_guard lock(mutex_);
        prune();
        services_ = serviceUuids;
    }
    // PeripheralDiscovered is raised inside this call, so a step must have subscribed before it
    // calls setPeripheralWithServices.
    handleDiscoveryStringReceived(discoveryString);
    return status::ok;
}

// Two advertisers of one name are one peripheral: a later string only moves its signal strength.
void CentralManager::handleDiscoveryStringReceived(const std::string& discoveryString)
{
    std::shared_ptr<Peripheral> peripheral;
    {
        std::lock_guard lock(mutex_);
        Log_infoF("handleDiscoveryStringReceived(%s)", discoveryString.c_str());
        const std::string name = Bridge::getName(discoveryString);
        // The lookup locks the mutex a second time on this thread, which works only because the
        // mutex is recursive.
        peripheral = findPeripheralByName(name);
        if (peripheral) {
            // The entry keeps the identifier and discovery string of its first sighting, so
            // connectPeripheral later uses that first string. Seen at -70 and then at -50, a name
            // has one entry with -50.
            peripheral->setRssi(Bridge::getRssi(discoveryString));
        } else {
            peripheral = std::make_shared<Peripheral>(name, Bridge::getId(discoveryString),
                                                      Bridge::getRssi(discoveryString), discoveryString);
            peripherals_.push_back(peripheral);
        }
    }
    // Stays the last statement: a handler may let the manager go, so no member may be used after
    // it.
    PeripheralDiscovered.raise(*this, {peripheral});
}

void CentralManager::connectPeripheral(const std::shared_ptr<Peripheral>& peripheral)
{
    const std::string& name = peripheral->getName();
    Log_infoF("connectPeripheral(%s)", name.c_str());
    if (peripheral->getState() != Peripheral::State::disconnected) {
        Log_infoF("Skip connect request: %s", name.c_str());
        return;
    }
    Log_infoF("connectPeripheral: %s", name.c_str());
    // Marks the request as running, so a second call for the same peripheral is skipped above
    // until a disconnected report resets the state.
    peripheral->setState(Peripheral::State::connecting);
    peripheral->setHandle(bridge_.connect(peripheral->getDiscoveryString()));
}

void CentralManager::disconnectPeripheral(const std::shared_ptr<Peripheral>& peripheral)
{
    peripheral->disconnect(true);
}

void CentralManager::disconnectPeripheralNamed(const std::string& name)
{
    const auto peripheral = findPeripheralByName(name);
    // A peripheral that is still connecting is left alone, as is an unknown name.
    if (peripheral && peripheral->getState() == Peripheral::State::connected) {
        disconnectPeripheral(peripheral);
    }
}

std::shared_ptr<Peripheral> CentralManager::findPeripheralByName(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(peripherals_.begin(), peripherals_.end(),
                                    [&name](const auto& peripheral) { return peripheral->getName() == name; });
    return found == peripherals_.end() ? nullptr : *found;
}

std::vector<std::shared_ptr<Peripheral>> CentralManager::getPeripherals() const
{
    std::lock_guard lock(mutex_);
    // The caller gets a copy of the list and can walk it while handlers change the original; the
    // peripherals themselves are shared.
    return peripherals_;
}

void CentralManager::onReceivedDiscoveryString(Bridge&, const Bridge::ReceivedDiscoveryStringEventArgs& args)
{
    handleDiscoveryStringReceived(args.discoveryString);
}

// A failed connection changes nothing: the peripheral stays connecting until a step gives up.
void CentralManager::onPeripheralStateChanged(Bridge&, const Bridge::PeripheralStateChangedEventArgs& args)
{
    const std::optional<Peripheral::State> state = Peripheral::stateAfter(args.state);
    if (!state) {
        return;
    }
    const std::shared_ptr<Peripheral> peripheral = findByHandle(args.peripheral);
    if (!peripheral) {
        if (*state == Peripheral::State::disconnected) {
            Log_info("Received disconnected for an untracked peripheral, going to ignore that.");
        }
        return;
    }
    // The state changes before the event, so a handler that asks the peripheral, or reconnects it
    // at once, sees the new state.
    peripheral->setState(*state);
    if (*state == Peripheral::State::connected) {
        PeripheralConnected.raise(*this, {peripheral});
    } else {
        PeripheralDisconnected.raise(*this, {peripheral});
    }
}

void CentralManager::onBluetoothUnavailable(Bridge&, const EventArgs&)
{
    bluetoothUnavailable_ = true;
}

// Peripherals that are not connected go; steps that still hold one keep it alive.
void CentralManager::prune()
{
    // The caller holds the lock. Connecting peripherals are dropped too: of one connected, one
    // connecting and one disconnected entry, only the first remains.
    std::erase_if(peripherals_, [](const auto& peripheral) {
        return peripheral->getState() != Peripheral::State::connected;
    });
}

std::shared_ptr<Peripheral> CentralManager::findByHandle(PeripheralHandle handle) const
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(peripherals_.begin(), peripherals_.end(), [handle](const auto& peripheral) {
        // Without the null check, a report with a null handle would match the first peripheral
        // that has no handle yet.
        return peripheral->getHandle() != nullptr && peripheral->getHandle() == handle;
    });
    return found == peripherals_.end() ? nullptr : *found;
}

}  // namespace firmware_updater
