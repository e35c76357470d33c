/*
 * Runs one BLE link from connecting to its end and turns controller and service signals into
 * reports through the gate. After start(), discoverServices() leads to servicesFound(), which
 * creates and watches an object for each new service; its characteristics are reported once its
 * details are known. Requests that expect an answer put the characteristic's uuid in a waiting
 * queue, and the later success or error signal takes it out again, which ties answer to request.
 * stage_ decides what is still allowed, and both ways of ending the link pass through finish().
 */
#include "link/platform/bluez/BluezPeripheral.h"

#include "link/platform/bluez/BluezGattProperties.h"
#include "link/platform/bluez/BluezText.h"

#include <algorithm>
#include <optional>

namespace kuldar {
namespace {

std::vector<std::uint8_t> bytesOf(const QByteArray& value) { return {value.begin(), value.end()}; }

// Gives nothing on an empty queue, so an error without a waiting request leads to no report.
std::optional<std::string> takeFront(std::deque<std::string>& waiting) {
    if (waiting.empty()) return std::nullopt;
    std::string front = std::move(waiting.front());
    waiting.pop_front();
    return front;
}

// A write without response may be confirmed too on some stacks; it has no waiting entry then.
bool takeFirst(std::deque<std::string>& waiting, const std::string& uuid) {
    // Removes one entry only: two writes to the same characteristic need two confirmations.
    const auto found = std::find(waiting.begin(), waiting.end(), uuid);
    if (found == waiting.end()) return false;
    waiting.erase(found);
    return true;
}

}  // namespace

BluezPeripheral::BluezPeripheral(const QBluetoothDeviceInfo& device, std::string identifier, const Gate& gate,
                                 std::function<void(BluezPeripheral&)> ended, QObject* parent)
    : QObject(parent),
      identifier_(std::move(identifier)),
      gate_(gate),
      ended_(std::move(ended)),
      controller_(QLowEnergyController::createCentral(device, this)) {
    connect(controller_, &QLowEnergyController::connected, this, &BluezPeripheral::controllerConnected);
    connect(controller_, &QLowEnergyController::disconnected, this, &BluezPeripheral::controllerEnded);
    connect(controller_, &QLowEnergyController::errorOccurred, this, &BluezPeripheral::controllerError);
    connect(controller_, &QLowEnergyController::discoveryFinished, this, &BluezPeripheral::servicesFound);
}

// The controller is a child and outlives this class's own members, so its signals are cut off
// before those go.
BluezPeripheral::~BluezPeripheral() { QObject::disconnect(controller_, nullptr, this, nullptr); }

void BluezPeripheral::start() { controller_->connectToDevice(); }

// The controller is left to finish its disconnect alone; nothing it says afterwards is reported.
void BluezPeripheral::close() {
    if (stage_ == Stage::Ended) return;
    // Cut off first, so the disconnect requested below does not reach controllerEnded() and report
    // a second time.
    QObject::disconnect(controller_, nullptr, this, nullptr);
    gate_.report([this](BleBackendEvents& events) { events.disconnected(identifier_); });
    // Comes before the disconnect because it sets up the deletion that waits for the controller to
    // close. If the controller is closed already, deleteLater() still waits for the event loop, so
    // controller_ is valid on the next line.
    finish();
    controller_->disconnectFromDevice();
}

void BluezPeripheral::controllerConnected() {
    stage_ = Stage::Connected;
    gate_.report([this](BleBackendEvents& events) { events.connected(identifier_); });
}

void BluezPeripheral::controllerEnded() {
    // An error and a disconnect may both arrive for one lost link; the first ends it.
    if (stage_ == Stage::Ended) return;
    // A link that ends before it was connected is a failed attempt, not a disconnect.
    const bool wasConnected = stage_ == Stage::Connected;
    gate_.report([this, wasConnected](BleBackendEvents& events) {
        if (wasConnected) events.disconnected(identifier_);
        else events.connectFailed(identifier_);
    });
    finish();
}

// An error ends the link only when the controller has given it up.
void BluezPeripheral::controllerError(QLowEnergyController::Error) {
    if (controller_->state() == QLowEnergyController::UnconnectedState) controllerEnded();
}

// An ended link says nothing more, whatever its controller and services still signal. It goes
// once its controller has closed: QtBluetooth wants no controller destroyed while it closes.
void BluezPeripheral::finish() {
    // Set before ended_ runs, so a close() called from that callback returns at once.
    stage_ = Stage::Ended;
    QObject::disconnect(controller_, nullptr, this, nullptr);
    for (const auto& [serviceUuid, service] : services_) QObject::disconnect(service, nullptr, this, nullptr);
    waiting_.clear();
    if (ended_) ended_(*this);
    if (controller_->state() == QLowEnergyController::UnconnectedState) {
        deleteLater();
        return;
    }
    // Connected after the blanket disconnect above, which would otherwise remove it too. The
    // object lives on, silent, until the controller has closed.
    connect(controller_, &QLowEnergyController::stateChanged, this, [this](QLowEnergyController::ControllerState state) {
        if (state == QLowEnergyController::UnconnectedState) deleteLater();
    });
}

void BluezPeripheral::discoverServices() {
    if (stage_ != Stage::Connected) return;
    // A repeated request is answered from the service objects already held. Services whose details
    // are still being read are skipped here and report through serviceStateChanged() when they are
    // done.
    if (controller_->state() == QLowEnergyController::DiscoveredState) {
        for (const auto& [serviceUuid, service] : services_) {
            if (service->state() == QLowEnergyService::RemoteServiceDiscovered) reportCharacteristics(serviceUuid);
        }
        return;
    }
    controller_->discoverServices();
}

void BluezPeripheral::servicesFound() {
    for (const QBluetoothUuid& uuid : controller_->services()) {
        const std::string serviceUuid = BluezText::uuid(uuid);
        // A uuid already held keeps its object, so each service is watched once and its signals
        // are not doubled.
        if (services_.count(serviceUuid) > 0) continue;
        if (QLowEnergyService* service = controller_->createServiceObject(uuid, this)) {
            // Watched before its details are asked for, so that no state change is missed.
            watch(service, serviceUuid);
            // Finds the characteristics and descriptors without reading their values; those are
            // fetched by read().
            service->discoverDetails(QLowEnergyService::SkipValueDiscovery);
        }
    }
}

void BluezPeripheral::watch(QLowEnergyService* service, const std::string& serviceUuid) {
    // The lambdas below copy the uuid, as the reference may not outlive the call.
    services_[serviceUuid] = service;
    connect(service, &QLowEnergyService::stateChanged, this,
            [this, serviceUuid](QLowEnergyService::ServiceState state) { serviceStateChanged(serviceUuid, state); });
    connect(service, &QLowEnergyService::errorOccurred, this,
            [this, serviceUuid](QLowEnergyService::ServiceError error) { serviceError(serviceUuid, error); });
    connect(service, &QLowEnergyService::characteristicWritten, this,
            [this, serviceUuid](const QLowEnergyCharacteristic& c, const QByteArray&) { written(serviceUuid, c); });
    connect(service, &QLowEnergyService::characteristicRead, this,
            [this, serviceUuid](const QLowEnergyCharacteristic& c, const QByteArray& value) {
                valueRead(serviceUuid, c, value);
            });
    connect(service, &QLowEnergyService::characteristicChanged, this,
            [this, serviceUuid](const QLowEnergyCharacteristic& c, const QByteArray& value) {
                // A value the peripheral sent by itself answers no read(), so the waiting queue is
                // left alone.
                gate_.report([&](BleBackendEvents& events) {
                    events.characteristicValue(identifier_, serviceUuid, BluezText::uuid(c.uuid()), bytesOf(value), true);
                });
            });
    // setNotify() is the only writer of descriptors here, so a confirmation is matched to the
    // oldest waiting switch.
    connect(service, &QLowEnergyService::descriptorWritten, this,
            [this, serviceUuid](const QLowEnergyDescriptor&, const QByteArray&) { notifySwitched(serviceUuid); });
}

void BluezPeripheral::serviceStateChanged(const std::string& serviceUuid, QLowEnergyService::ServiceState state) {
    if (state == QLowEnergyService::RemoteServiceDiscovered) reportCharacteristics(serviceUuid);
}

// The uuid must be a key of services_, since at() throws for others. A service without
// characteristics is reported too, with an empty list.
void BluezPeripheral::reportCharacteristics(const std::string& serviceUuid) const {
    std::vector<BleCharacteristic> characteristics;
    for (const QLowEnergyCharacteristic& c : services_.at(serviceUuid)->characteristics()) {
        characteristics.push_back({BluezText::uuid(c.uuid()), BluezGattProperties::bits(c.properties())});
    }
    gate_.report([&](BleBackendEvents& events) {
        events.characteristicsDiscovered(identifier_, serviceUuid, characteristics);
    });
}

// Each failed request is the oldest of its kind still waiting on that service.
void BluezPeripheral::serviceError(const std::string& serviceUuid, QLowEnergyService::ServiceError error) {
    Waiting& waiting = waiting_[serviceUuid];
    std::optional<std::string> failed;
    // The signal names no characteristic, so order has to tell: with writes A and B waiting, a
    // write error fails A and leaves B at the front.
    switch (error) {
    case QLowEnergyService::CharacteristicWriteError:
        if ((failed = takeFront(waiting.writes))) {
            gate_.report([&](BleBackendEvents& e) { e.characteristicWritten(identifier_, serviceUuid, *failed, false); });
        }
        break;
    case QLowEnergyService::CharacteristicReadError:
        if ((failed = takeFront(waiting.reads))) {
            gate_.report([&](BleBackendEvents& e) { e.characteristicValue(identifier_, serviceUuid, *failed, {}, false); });
        }
        break;
    case QLowEnergyService::DescriptorWriteError:
        if ((failed = takeFront(waiting.notifySwitches))) {
            gate_.report([&](BleBackendEvents& e) { e.notificationStateChanged(identifier_, serviceUuid, *failed, false); });
        }
        break;
    // Other errors belong to no waiting queue and are not reported.
    default:
        break;
    }
}

void BluezPeripheral::written(const std::string& serviceUuid, const QLowEnergyCharacteristic& characteristic) {
    const std::string uuid = BluezText::uuid(characteristic.uuid());
    if (!takeFirst(waiting_[serviceUuid].writes, uuid)) return;
    gate_.report([&](BleBackendEvents& events) { events.characteristicWritten(identifier_, serviceUuid, uuid, true); });
}

void BluezPeripheral::valueRead(const std::string& serviceUuid, const QLowEnergyCharacteristic& characteristic,
                                const QByteArray& value) {
    const std::string uuid = BluezText::uuid(characteristic.uuid());
    if (!takeFirst(waiting_[serviceUuid].reads, uuid)) return;
    gate_.report([&](BleBackendEvents& events) {
        events.characteristicValue(identifier_, serviceUuid, uuid, bytesOf(value), true);
    });
}

void BluezPeripheral::notifySwitched(const std::string& serviceUuid) {
    const std::optional<std::string> uuid = takeFront(waiting_[serviceUuid].notifySwitches);
    if (!uuid) return;
    gate_.report([&](BleBackendEvents& events) {
        events.notificationStateChanged(identifier_, serviceUuid, *uuid, true);
    });
}

// QtBluetooth refuses requests on a service that is not fully discovered; such a request fails here.
QLowEnergyService* BluezPeripheral::usableService(const std::string& serviceUuid) const {
    // services_ stays filled after the link has ended, so the stage has to be checked as well.
    if (stage_ != Stage::Connected) return nullptr;
    const auto found = services_.find(serviceUuid);
    if (found == services_.end() || found->second->state() != QLowEnergyService::RemoteServiceDiscovered) {
        return nullptr;
    }
    return found->second;
}

void BluezPeripheral::write(const std::string& serviceUuid, const std::string& characteristicUuid,
                            const QByteArray& value, bool withResponse) {
    QLowEnergyService* service = usableService(serviceUuid);
    // A default characteristic is invalid, so a missing service and a characteristic the service
    // does not have both end in the failure branch below.
    const QLowEnergyCharacteristic c =
        service ? service->characteristic(BluezText::uuidFrom(characteristicUuid)) : QLowEnergyCharacteristic();
    if (!c.isValid()) {
        // A write without response promises no answer, so its failure stays silent.
        if (withResponse) {
            gate_.report([&](BleBackendEvents& e) {
                e.characteristicWritten(identifier_, serviceUuid, characteristicUuid, false);
            });
        }
        return;
    }
    // Queued before the request goes out, so that its answer finds the entry however soon it
    // comes.
    if (withResponse) waiting_[serviceUuid].writes.push_back(characteristicUuid);
    service->writeCharacteristic(c, value, withResponse ? QLowEnergyService::WriteWithResponse
                                                        : QLowEnergyService::WriteWithoutResponse);
}

void BluezPeripheral::read(const std::string& serviceUuid, const std::string& characteristicUuid) {
    QLowEnergyService* service = usableService(serviceUuid);
    const QLowEnergyCharacteristic c =
        service ? service->characteristic(BluezText::uuidFrom(characteristicUuid)) : QLowEnergyCharacteristic();
    // The caller still gets an answer, with an empty value and false.
    if (!c.isValid()) {
        gate_.report([&](BleBackendEvents& e) {
            e.characteristicValue(identifier_, serviceUuid, characteristicUuid, {}, false);
        });
        return;
    }
    waiting_[serviceUuid].reads.push_back(characteristicUuid);
    service->readCharacteristic(c);
}

// Notifications are switched through the characteristic's client configuration descriptor.
void BluezPeripheral::setNotify(const std::string& serviceUuid, const std::string& characteristicUuid,
                                bool enabled) {
    QLowEnergyService* service = usableService(serviceUuid);
    const QLowEnergyCharacteristic c =
        service ? service->characteristic(BluezText::uuidFrom(characteristicUuid)) : QLowEnergyCharacteristic();
    const QLowEnergyDescriptor cccd = c.isValid() ? c.clientCharacteristicConfiguration() : QLowEnergyDescriptor();
    // For switching off, the two zero bytes are never empty, so only a missing descriptor fails
    // it. For switching on, a characteristic that offers neither notifications nor indications
    // fails as well.
    const QByteArray value = enabled ? BluezGattProperties::updatesOnValue(c.properties()) : QByteArray::fromHex("0000");
    if (!cccd.isValid() || value.isEmpty()) {
        gate_.report([&](BleBackendEvents& e) {
            e.notificationStateChanged(identifier_, serviceUuid, characteristicUuid, false);
        });
        return;
    }
    // Holds the characteristic's uuid because the confirmation is matched by order alone.
    waiting_[serviceUuid].notifySwitches.push_back(characteristicUuid);
    service->writeDescriptor(cccd, value);
}

}  // namespace kuldar
