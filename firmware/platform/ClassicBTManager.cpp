/*
 * Keeps the classic accessories of one update and turns the bridge's reports into events.
 * Discovery strings add entries by name while a discovery runs; connectPeripheral creates a
 * platform handle for an entry, and later state reports are matched to the entry by that handle. A
 * connection refused at once and one that fails later end in the same place, failedToConnect, so
 * the steps handle a single kind of failure. Disconnecting changes no state here; that waits for
 * the platform's report.
 */
#include "firmware/platform/ClassicBTManager.h"

#include "link/util/Log.h"

#include <algorithm>
#include <cstdint>

namespace firmware_updater {

ClassicBTManager::ClassicBTManager() : bridge_(Bridge::instance())
{
    bridge_.PeripheralStateChanged.subscribe(this, &ClassicBTManager::onPeripheralStateChanged);
    bridge_.BluetoothUnavailable.subscribe(this, &ClassicBTManager::onBluetoothUnavailable);
}

ClassicBTManager::~ClassicBTManager()
{
    // The handlers go first, so the disconnects below raise no events from a manager that is being
    // destroyed.
    bridge_.PeripheralStateChanged.unsubscribe(this, &ClassicBTManager::onPeripheralStateChanged);
    bridge_.ReceivedDiscoveryString.unsubscribe(this, &ClassicBTManager::onReceivedDiscoveryString);
    bridge_.BluetoothUnavailable.unsubscribe(this, &ClassicBTManager::onBluetoothUnavailable);
    for (const auto& peripheral : peripherals_) {
        if (peripheral->state() != ClassicPeripheral::State::disconnected) {
            // Connecting accessories are included, so a request still under way is ended as well.
            disconnectPeripheral(peripheral);
        }
    }
}

// A connecting accessory stays: its outcome is still to come.
FWUStatus ClassicBTManager::startScanning()
{
    if (scanning_) {
        return status::scanStateRefused;
    }
    Log_info("Starting scanning!");
    scanning_ = true;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(peripherals_, [](const auto& peripheral) {
            return peripheral->state() == ClassicPeripheral::State::disconnected;
        });
    }
    // Subscribed before the discovery starts, so a string reported during the start call is not
    // missed.
    bridge_.ReceivedDiscoveryString.subscribe(this, &ClassicBTManager::onReceivedDiscoveryString);
    // A refusal leaves scanning_ set and the result ok, so the caller must still call stopScanning
    // before it can start again.
    if (const int started = bridge_.startDiscovery(); started < 0) {
        Log_infoF("FWU classic discovery not started: %d", started);
    }
    return status::ok;
}

FWUStatus ClassicBTManager::stopScanning()
{
    if (!scanning_) {
        return status::scanStateRefused;
    }
    scanning_ = false;
    // Unsubscribed before the platform stops, so a late string adds no accessory.
    bridge_.ReceivedDiscoveryString.unsubscribe(this, &ClassicBTManager::onReceivedDiscoveryString);
    bridge_.stopDiscovery();
    return status::ok;
}

// Two accessories of one name are one: a later string changes nothing but is reported again.
void ClassicBTManager::handleDiscoveryStringReceived(const std::string& discoveryString)
{
    std::shared_ptr<ClassicPeripheral> peripheral;
    {
        std::lock_guard lock(mutex_);
        Log_infoF("handleDiscoveryStringReceived(%s)", discoveryString.c_str());
        const std::string name = Bridge::getName(discoveryString);
        // Searched here by name, because the public lookup goes by address. A known accessory
        // keeps the address and discovery string of its first sighting.
        const auto found = std::find_if(peripherals_.begin(), peripherals_.end(),
                                        [&name](const auto& known) { return known->name() == name; });
        if (found != peripherals_.end()) {
            peripheral = *found;
        } else {
            peripheral = std::make_shared<ClassicPeripheral>(name, Bridge::getAddress(discoveryString), discoveryString);
            peripherals_.push_back(peripheral);
        }
    }
    // Raised outside the lock's block; the local pointer keeps the accessory alive even if a
    // handler empties the list by starting a new scan.
    PeripheralDiscovered.raise(*this, {peripheral});
}

// A request the platform refuses at once is a failed connection: left connecting, the
// accessory would never be asked again (a connecting accessory is skipped and never pruned).
void ClassicBTManager::connectPeripheral(const std::shared_ptr<ClassicPeripheral>& peripheral)
{
    const std::string& name = peripheral->name();
    if (peripheral->state() != ClassicPeripheral::State::disconnected) {
        Log_infoF("Skip connect request: %s", name.c_str());
        return;
    }
    Log_infoF("connectPeripheral: %s", name.c_str());
    peripheral->setState(ClassicPeripheral::State::connecting);
    // The handle is stored before the connect call, so a report that arrives during that call
    // already finds its accessory through findByHandle.
    peripheral->setHandle(bridge_.createPeripheral());
    if (const int result = bridge_.connect(peripheral->handle(), peripheral->discoveryString()); result < 0) {
        Log_errorF("FWU classic connect of %s refused: %d", name.c_str(), result);
        // The handle must be given up before the failure is raised: a handler may connect again at
        // once, which stores a new handle, and a later disconnect would then hit the new
        // connection.
        bridge_.disconnect(peripheral->handle());  // the platform forgets the unused peripheral
        failedToConnect(peripheral);
    }
}

void ClassicBTManager::disconnectPeripheral(const std::shared_ptr<ClassicPeripheral>& peripheral)
{
    peripheral->disconnect();
}

std::shared_ptr<ClassicPeripheral> ClassicBTManager::findPeripheralByAddress(const std::string& address) const
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(peripherals_.begin(), peripherals_.end(),
                                    [&address](const auto& peripheral) { return peripheral->address() == address; });
    return found == peripherals_.end() ? nullptr : *found;
}

std::vector<std::shared_ptr<ClassicPeripheral>> ClassicBTManager::getPeripherals() const
{
    std::lock_guard lock(mutex_);
    // The caller gets a copy of the list, but the accessories in it are shared with the manager.
    return peripherals_;
}

void ClassicBTManager::onReceivedDiscoveryString(Bridge&, const Bridge::ReceivedDiscoveryStringEventArgs& args)
{
    handleDiscoveryStringReceived(args.discoveryString);
}

// A connection report for an accessory this manager never asked for (the link core may have
// sessions of its own) is logged and goes no further.
void ClassicBTManager::onPeripheralStateChanged(Bridge&, const Bridge::PeripheralStateChangedEventArgs& args)
{
    // The handle is logged as a plain number, which lets the reports of one session be matched in
    // the log; the cast to uintmax_t is what %ju requires.
    Log_infoF("handlePeripheralStateChanged(%ju, to: %d)", static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(args.peripheral)),
              static_cast<int>(args.state));
    // Null for a handle this manager does not know, so each case below checks it before use.
    const std::shared_ptr<ClassicPeripheral> peripheral = findByHandle(args.peripheral);
    switch (args.state) {
    case PeripheralState::connected:
        if (!peripheral) {
            Log_error("Received a connected for an untracked peripheral");
            return;
        }
        // The state changes before the event, so a handler already sees the accessory as
        // connected.
        peripheral->setState(ClassicPeripheral::State::connected);
        PeripheralConnected.raise(*this, {peripheral});
        return;
    case PeripheralState::disconnected:
        if (!peripheral) {
            Log_info("Received disconnected for an untracked peripheral, going to ignore that.");
            return;
        }
        peripheral->setState(ClassicPeripheral::State::disconnected);
        // The accessory stays in the list and can be connected again; the next startScanning drops
        // it if it is still disconnected.
        PeripheralDisconnected.raise(*this, {peripheral});
        return;
    case PeripheralState::failedToConnect:
        if (!peripheral) {
            Log_info("Received failed to connect for untracked peripheral");
            return;
        }
        failedToConnect(peripheral);
        return;
    // Other reports change no state and raise no event.
    default:
        return;
    }
}

void ClassicBTManager::onBluetoothUnavailable(Bridge&, const EventArgs&)
{
    // Only the flag is set and no event follows, so whoever waits has to ask
    // isBluetoothUnavailable.
    bluetoothUnavailable_ = true;
}

std::shared_ptr<ClassicPeripheral> ClassicBTManager::findByHandle(Bridge::Handle handle) const
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(peripherals_.begin(), peripherals_.end(), [handle](const auto& peripheral) {
        // Accessories never asked to connect have a null handle; without this check a report with
        // a null handle would match the first of them.
        return peripheral->handle() != nullptr && peripheral->handle() == handle;
    });
    return found == peripherals_.end() ? nullptr : *found;
}

void ClassicBTManager::failedToConnect(const std::shared_ptr<ClassicPeripheral>& peripheral)
{
    // Set before the event, so a handler can retry at once: with the state still connecting,
    // connectPeripheral would skip the request.
    peripheral->setState(ClassicPeripheral::State::disconnected);
    PeripheralFailedToConnect.raise(*this, {peripheral});
}

}  // namespace firmware_updater
