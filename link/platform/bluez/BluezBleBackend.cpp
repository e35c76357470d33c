/*
 * Scans for Bluetooth LE devices through Qt and keeps one link object per peripheral, keyed by
 * normalised identifier. A device has to be seen before it can be connected, because the link is
 * built from its remembered scan record. Commands move to the owning thread, where the scan state
 * and the link map are used without a lock. The power state and the set of seen identifiers can
 * also be read elsewhere, so the mutex guards those two. Results go out through the gate.
 */
#include "link/platform/bluez/BluezBleBackend.h"

#include "link/platform/UuidText.h"
#include "link/platform/bluez/BluezAdvertisement.h"
#include "link/platform/bluez/BluezPeripheral.h"
#include "link/platform/bluez/BluezPowerState.h"
#include "link/platform/bluez/BluezText.h"

#include <QThread>

namespace kuldar {

BluezBleBackend::BluezBleBackend(QObject* parent) : QObject(parent) {
    // Without an adapter adapter_ is not created here and power_ keeps its initial value; the
    // discovery agent is made all the same.
    if (!QBluetoothLocalDevice::allDevices().isEmpty()) {
        adapter_ = new QBluetoothLocalDevice(this);
        QObject::connect(adapter_, &QBluetoothLocalDevice::hostModeStateChanged, this,
                         &BluezBleBackend::hostModeChanged);
        QObject::connect(adapter_, &QBluetoothLocalDevice::errorOccurred, this,
                         [this](QBluetoothLocalDevice::Error error) {
                             // Other adapter errors leave the power state as it is.
                             if (error == QBluetoothLocalDevice::MissingPermissionsError) {
                                 changePowerState(BlePowerState::Unauthorized);
                             }
                         });
        power_ = BluezPowerState::of(adapter_->isValid(), adapter_->hostMode());
    }
    agent_ = new QBluetoothDeviceDiscoveryAgent(this);
    agent_->setLowEnergyDiscoveryTimeout(0);  // until stopScan
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &BluezBleBackend::deviceSeen);
    // Updates take the same path as first sightings, so a device can be reported repeatedly during
    // one scan, with fresh data each time.
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                     [this](const QBluetoothDeviceInfo& device, QBluetoothDeviceInfo::Fields) { deviceSeen(device); });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, &BluezBleBackend::scanFailed);
}

// The links go first, while the gate they report through still exists.
BluezBleBackend::~BluezBleBackend() {
    gate_.setEvents(nullptr);
    for (const auto& [identifier, link] : peripherals_) delete link;
}

void BluezBleBackend::setEvents(BleBackendEvents* events) { gate_.setEvents(events); }

BlePowerState BluezBleBackend::powerState() const {
    std::lock_guard lock(mutex_);
    return power_;
}

bool BluezBleBackend::knowsPeripheral(const std::string& identifier) const {
    std::lock_guard lock(mutex_);
    // Reads seenIds_ rather than seen_, which belongs to the owning thread and has no lock.
    return seenIds_.count(UuidText::normalised(identifier)) > 0;
}

// Runs at once on the owning thread, else queued there (and dropped if the backend is gone).
void BluezBleBackend::onOwnerThread(std::function<void()> task) {
    if (QThread::currentThread() == thread()) task();
    else QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void BluezBleBackend::hostModeChanged(QBluetoothLocalDevice::HostMode mode) {
    changePowerState(BluezPowerState::of(true, mode));
}

// A scan that BlueZ ended while the adapter was off goes on once it is back.
void BluezBleBackend::changePowerState(BlePowerState state) {
    {
        // The lock ends before the report and the restart below: the mutex is not recursive, so a
        // receiver that asked for powerState() from inside the report would otherwise block.
        std::lock_guard lock(mutex_);
        if (power_ == state) return;
        power_ = state;
    }
    gate_.report([state](BleBackendEvents& events) { events.powerStateChanged(state); });
    // scanning_ records what the platform asked for, while isActive() tells what the agent is
    // doing; a restart is needed only when the two differ.
    if (state == BlePowerState::PoweredOn && scanning_ && !agent_->isActive()) startAgent();
}

void BluezBleBackend::scanFailed(QBluetoothDeviceDiscoveryAgent::Error error) {
    // powerState() has released the mutex by the time changePowerState() takes it.
    changePowerState(BluezPowerState::afterScanError(error, powerState()));
}

void BluezBleBackend::deviceSeen(const QBluetoothDeviceInfo& device) {
    if (device.address().isNull()) return;
    const std::string identifier = BluezText::address(device.address());
    // Recorded even when no scan is wanted or the filter refuses the device, so that a later
    // connect can use it. A newer record replaces the older one.
    seen_[identifier] = device;
    {
        std::lock_guard lock(mutex_);
        seenIds_.insert(identifier);
    }
    if (!scanning_) return;
    if (const auto advertisement = BluezAdvertisement::from(device, scanServices_)) {
        gate_.report([&](BleBackendEvents& events) { events.advertisementReceived(*advertisement); });
    }
}

void BluezBleBackend::startScan(const std::vector<std::string>& serviceUuids) {
    onOwnerThread([this, serviceUuids] {
        // A scan that is already running is not restarted; deviceSeen() applies the new services
        // from the next sighting on.
        scanServices_.clear();
        for (const std::string& uuid : serviceUuids) scanServices_.push_back(UuidText::normalised(uuid));
        scanning_ = true;
        // With the power off the request is only remembered, and changePowerState() starts the
        // agent once the adapter is on.
        if (!agent_->isActive() && powerState() == BlePowerState::PoweredOn) startAgent();
    });
}

void BluezBleBackend::startAgent() { agent_->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod); }

void BluezBleBackend::stopScan() {
    onOwnerThread([this] {
        // Cleared even if the agent is idle, or the next power-on would revive a scan nobody
        // wants.
        scanning_ = false;
        if (agent_->isActive()) agent_->stop();
    });
}

void BluezBleBackend::connect(const std::string& identifier) {
    // Normalised here because the maps are keyed by the normalised form, and copied because the
    // task may run after the caller's string is gone.
    onOwnerThread([this, id = UuidText::normalised(identifier)] { connectNow(id); });
}

void BluezBleBackend::connectNow(const std::string& identifier) {
    if (BluezPeripheral* existing = peripheral(identifier)) {
        // A repeated connect on an open link is answered with another connected report. On a link
        // that is not connected yet nothing is reported here and no second link is made.
        if (existing->isConnected()) gate_.report([&](BleBackendEvents& events) { events.connected(identifier); });
        return;
    }
    const auto device = seen_.find(identifier);
    // A device that was never seen has no record to build a link from, so the attempt fails at
    // once, as it does with the power off.
    if (device == seen_.end() || powerState() != BlePowerState::PoweredOn) {
        gate_.report([&](BleBackendEvents& events) { events.connectFailed(identifier); });
        return;
    }
    auto* link = new BluezPeripheral(device->second, identifier, gate_,
                                     [this](BluezPeripheral& ended) { peripheralEnded(ended); }, this);
    // Stored before start(), so that an end reported during start() finds the entry and removes
    // it.
    peripherals_[identifier] = link;
    link->start();
}

void BluezBleBackend::peripheralEnded(BluezPeripheral& ended) {
    const auto found = peripherals_.find(ended.identifier());
    // The pointer is compared as well as the identifier, so that the late end of an old link does
    // not remove a newer one to the same peripheral. Only the map entry goes; the link is not
    // deleted here.
    if (found != peripherals_.end() && found->second == &ended) peripherals_.erase(found);
}

void BluezBleBackend::disconnect(const std::string& identifier) {
    onOwnerThread([this, id = UuidText::normalised(identifier)] {
        // With no link to that peripheral the request is dropped without a report.
        if (BluezPeripheral* link = peripheral(id)) link->close();
    });
}

void BluezBleBackend::discoverServices(const std::string& identifier) {
    onOwnerThread([this, id = UuidText::normalised(identifier)] {
        if (BluezPeripheral* link = peripheral(id)) link->discoverServices();
    });
}

void BluezBleBackend::write(const std::string& identifier, const std::string& serviceUuid,
                            const std::string& characteristicUuid, const std::vector<std::uint8_t>& value,
                            bool withResponse) {
    // Captures copies of all the arguments, since the caller's references may be gone when a
    // queued task runs.
    onOwnerThread([=, this] {
        const std::string id = UuidText::normalised(identifier);
        const std::string service = UuidText::normalised(serviceUuid);
        const std::string uuid = UuidText::normalised(characteristicUuid);
        const QByteArray bytes(reinterpret_cast<const char*>(value.data()), static_cast<qsizetype>(value.size()));
        // Without a link, a write that expects a response is answered with a failure so that its
        // caller does not wait for good; one without response is dropped.
        if (BluezPeripheral* link = peripheral(id)) link->write(service, uuid, bytes, withResponse);
        else if (withResponse) gate_.report([&](BleBackendEvents& e) { e.characteristicWritten(id, service, uuid, false); });
    });
}

void BluezBleBackend::read(const std::string& identifier, const std::string& serviceUuid,
                           const std::string& characteristicUuid) {
    onOwnerThread([=, this] {
        const std::string id = UuidText::normalised(identifier);
        const std::string service = UuidText::normalised(serviceUuid);
        const std::string uuid = UuidText::normalised(characteristicUuid);
        // A read expects an answer, so a missing link yields an empty value marked as failed.
        if (BluezPeripheral* link = peripheral(id)) link->read(service, uuid);
        else gate_.report([&](BleBackendEvents& e) { e.characteristicValue(id, service, uuid, {}, false); });
    });
}

void BluezBleBackend::setNotify(const std::string& identifier, const std::string& serviceUuid,
                                const std::string& characteristicUuid, bool enabled) {
    onOwnerThread([=, this] {
        const std::string id = UuidText::normalised(identifier);
        const std::string service = UuidText::normalised(serviceUuid);
        const std::string uuid = UuidText::normalised(characteristicUuid);
        // Without a link the report says false even when enabling was asked for.
        if (BluezPeripheral* link = peripheral(id)) link->setNotify(service, uuid, enabled);
        else gate_.report([&](BleBackendEvents& e) { e.notificationStateChanged(id, service, uuid, false); });
    });
}

// For the owning thread only, as the map has no lock. The pointer stays owned by the backend and
// should not be kept, because the link may end.
BluezPeripheral* BluezBleBackend::peripheral(const std::string& identifier) const {
    const auto found = peripherals_.find(identifier);
    return found == peripherals_.end() ? nullptr : found->second;
}

}  // namespace kuldar
