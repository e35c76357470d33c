/*
 * Relays between the bridge, which reports on all peripherals through the same events, and the
 * subscribers of one robot. Every peripheral subscribes to the bridge's four characteristic
 * events, so each compares the reported handle with its own and drops what is not its concern.
 * Discovery files a Characteristic under the platform's hash, and the later reports find it again
 * by that hash alone. Requests go the other way, by handle and UUID, and their outcome comes back
 * as events rather than as return values.
 */
#include "firmware/platform/Peripheral.h"

#include "firmware/engine/SharedMessageQueue.h"
#include "firmware/platform/GattIdentifiers.h"
#include "link/util/Log.h"

#include <chrono>
#include <utility>

namespace firmware_updater {

namespace {

// Unknown (0), failedToConnect (3) and the unnamed 4 to 7 have no entry, so stateAfter answers
// none for them and the caller must decide what they mean. State::connecting is never a result.
const std::map<PeripheralState, Peripheral::State>& stateTable()
{
    static const std::map<PeripheralState, Peripheral::State> table{
        {PeripheralState::connected, Peripheral::State::connected},
        {PeripheralState::disconnected, Peripheral::State::disconnected},
    };
    return table;
}

}  // namespace

Peripheral::Peripheral(std::string name, std::string id, int8_t rssi, std::string discoveryString)
    : name_(std::move(name)), id_(std::move(id)), rssi_(rssi), discoveryString_(std::move(discoveryString))
{
    Log_infoF("Peripheral(%s)", name_.c_str());
    Bridge& bridge = Bridge::instance();
    // From here on the bridge's events refer to this object. Each subscription needs its
    // counterpart in the destructor, with the same object and method, or the bridge, which is
    // never destroyed, would call into a dead peripheral.
    bridge.PeripheralDiscoveredCharacteristic.subscribe(this, &Peripheral::onDiscoveredCharacteristic);
    bridge.PeripheralWroteCharacteristic.subscribe(this, &Peripheral::onWroteCharacteristic);
    bridge.PeripheralUpdatedCharacteristic.subscribe(this, &Peripheral::onUpdatedCharacteristic);
    bridge.PeripheralChangedOptions.subscribe(this, &Peripheral::onChangedOptions);
}

Peripheral::~Peripheral()
{
    Log_infoF("~Peripheral(%s)", name_.c_str());
    Bridge& bridge = Bridge::instance();
    bridge.PeripheralDiscoveredCharacteristic.unsubscribe(this, &Peripheral::onDiscoveredCharacteristic);
    bridge.PeripheralWroteCharacteristic.unsubscribe(this, &Peripheral::onWroteCharacteristic);
    bridge.PeripheralUpdatedCharacteristic.unsubscribe(this, &Peripheral::onUpdatedCharacteristic);
    bridge.PeripheralChangedOptions.unsubscribe(this, &Peripheral::onChangedOptions);
}

std::vector<Characteristic*> Peripheral::getCharacteristics() const
{
    std::vector<Characteristic*> all;
    all.reserve(characteristics_.size());
    // The map iterates by ascending key, which gives the order the header promises. The pointers
    // are borrowed; the map keeps ownership.
    for (const auto& [hash, characteristic] : characteristics_) {
        all.push_back(characteristic.get());
    }
    return all;
}

Characteristic* Peripheral::findCharacteristic(const std::string& uuid) const
{
    // The map is keyed by hash, so a search by UUID has to walk it.
    for (const auto& [hash, characteristic] : characteristics_) {
        if (characteristic->uuid() == uuid) {
            return characteristic.get();
        }
    }
    return nullptr;
}

// Access codes are logged by their length only.
void Peripheral::writeCharacteristic(const Characteristic& characteristic, bool withResponse)
{
    // A refused write raises no event, so a step waiting for DidWriteCharacteristic hears nothing
    // of it. State::connecting passes this check.
    if (state_ == State::disconnected) {
        Log_info("Attempted to send message to disconnected peripheral");
        return;
    }
    const std::string& uuid = characteristic.uuid();
    if (gatt::carriesAccessCode(uuid)) {
        Log_infoF("Characteristic: %s writing: %zu bytes", uuid.c_str(), characteristic.value().size());
    } else {
        Log_infoF("Characteristic: %s writing: %s", uuid.c_str(), bytesToHex(characteristic.value()).c_str());
    }
    Bridge::instance().writeCharacteristic(handle_, uuid, characteristic.value(), withResponse);
}

void Peripheral::readCharacteristic(const Characteristic& characteristic)
{
    Bridge::instance().readCharacteristic(handle_, characteristic.uuid());
}

void Peripheral::setNotify(const Characteristic& characteristic, bool /*enabled*/)
{
    Bridge::instance().setNotify(handle_, characteristic.uuid());
}

void Peripheral::disconnect(bool asynchronous)
{
    if (!asynchronous) {
        Bridge::instance().disconnect(handle_);
        return;
    }
    // The lambda copies the handle and does not capture this, so it touches nothing of the
    // peripheral, which may be gone or hold a new handle by the time the message runs.
    SharedMessageQueue::shared().add([handle = handle_] { Bridge::instance().disconnect(handle); },
                                     std::chrono::seconds(0));
}

int Peripheral::writeAckInterval()
{
    return Bridge::writeAckInterval();
}

std::optional<Peripheral::State> Peripheral::stateAfter(PeripheralState reported)
{
    const auto found = stateTable().find(reported);
    if (found == stateTable().end()) {
        return std::nullopt;
    }
    return found->second;
}

// A peripheral that was never connected has no handle, and a report without one is nobody's.
bool Peripheral::isOwn(PeripheralHandle handle) const
{
    return handle_ != nullptr && handle == handle_;
}

Characteristic* Peripheral::reported(PeripheralHandle handle, uint32_t hash) const
{
    // This test comes first and is silent because every peripheral sees every report. Only a
    // report that is ours but names an unknown hash is worth the log line below.
    if (!isOwn(handle)) {
        return nullptr;
    }
    const auto found = characteristics_.find(hash);
    if (found == characteristics_.end()) {
        Log_infoF("FWU Peripheral (%s): no characteristic under hash %u", name_.c_str(), hash);
        return nullptr;
    }
    return found->second.get();
}

void Peripheral::onDiscoveredCharacteristic(Bridge&, const Bridge::PeripheralDiscoveredCharacteristicEventArgs& args)
{
    // Uses isOwn directly, since reported() would reject a hash that is being filed for the first
    // time.
    if (!isOwn(args.peripheral)) {
        return;
    }
    Log_infoF("Discovered characteristic: %s", args.characteristicUuid.c_str());
    auto characteristic = std::make_unique<Characteristic>(args.serviceUuid, args.characteristicUuid);
    // Taken before the move, which leaves the unique_ptr null.
    Characteristic* stored = characteristic.get();
    // Assignment, unlike emplace, replaces an existing entry: a hash discovered again after a
    // reconnect destroys the old Characteristic and its value. Nothing here clears the map on
    // disconnect, so getCharacteristics can still list entries from an earlier connection.
    characteristics_[args.hash] = std::move(characteristic);
    DiscoveredCharacteristic.raise(*this, {stored});
}

void Peripheral::onWroteCharacteristic(Bridge&, const Bridge::PeripheralWroteCharacteristicEventArgs& args)
{
    if (Characteristic* characteristic = reported(args.peripheral, args.hash)) {
        // The bridge's writeId is not passed on, so subscribers can tell confirmations apart only
        // by characteristic.
        DidWriteCharacteristic.raise(*this, {characteristic, args.success});
    }
}

void Peripheral::onUpdatedCharacteristic(Bridge&, const Bridge::PeripheralUpdatedCharacteristicEventArgs& args)
{
    Characteristic* characteristic = reported(args.peripheral, args.hash);
    if (characteristic == nullptr) {
        return;
    }
    // Stored before the event is raised, because the event carries only the pointer and its
    // subscribers read the new bytes from the characteristic.
    characteristic->setValue(args.data);
    Log_infoF("Characteristic: %s updated to: %s", characteristic->uuid().c_str(), bytesToHex(args.data).c_str());
    DidUpdateCharacteristic.raise(*this, {characteristic});
}

void Peripheral::onChangedOptions(Bridge&, const Bridge::PeripheralChangedOptionsEventArgs& args)
{
    if (Characteristic* characteristic = reported(args.peripheral, args.hash)) {
        DidChangeCharacteristicOptions.raise(*this, {characteristic});
    }
}

}  // namespace firmware_updater
