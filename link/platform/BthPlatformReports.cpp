/*
 * Turns what the Bluetooth backend reports into changes of the peripheral records and calls of the
 * platform callback. The handlers that touch records share one shape: under mutex_ they find the
 * records for the backend's identifier and update them, then they release the lock and deliver.
 * The lock is not recursive, so delivering while holding it would block a callback that calls back
 * into the platform. Connects and disconnects are resolved through linkOrder_, which can name
 * several records, while characteristic reports go to the one record that linkHolderLocked picks.
 * An identifier without a record ends in an error report.
 */
#include "link/platform/BthPlatform.h"

#include "link/platform/BleDiscoveryString.h"

#include <vector>

// The backend's reports, handled on the main queue: the half of the platform that talks to the
// callback about what happened, where BthPlatform.cpp holds the requests.
namespace kuldar {
namespace {
constexpr int kUnknownPeripheral = -100;

// Gives the same key that characteristicDictionary uses, so a report can be matched to its
// characteristic whatever the letter case of the UUID text.
std::uint32_t hashOf(const std::string& uuid) { return Bthp_characteristicHash(uuid.c_str()); }
}  // namespace

void BthPlatform::handlePowerState(BlePowerState state) {
    {
        // Stored before the callback runs, so a callback that asks for powerState() already sees
        // the new state.
        std::lock_guard lock(mutex_);
        powerState_ = state;
    }
    switch (state) {
    case BlePowerState::PoweredOff:
        callback_.report(Bthp_OpPoweredOff);
        Bthp_logError("Bluetooth is off\n");
        break;
    case BlePowerState::PoweredOn:
        callback_.report(Bthp_OpPoweredOn);
        Bthp_log("Bluetooth is on\n");
        break;
    case BlePowerState::Unauthorized:
        callback_.report(Bthp_OpUnauthorized);
        Bthp_logError("Bluetooth use is not authorized\n");
        break;
    // Every state without a case above lands here, Unknown included.
    default:
        callback_.report(Bthp_OpUnsupported);
        Bthp_logError("Bluetooth is not supported\n");
        break;
    }
    // Taken a second time because the lock was free during the callback. The held-back scan
    // therefore starts only after the core has heard that Bluetooth is on. For any other state
    // scanDelayed_ stays set, and the scan keeps waiting.
    std::lock_guard lock(mutex_);
    if (state != BlePowerState::PoweredOn || !scanDelayed_) return;
    scanDelayed_ = false;
    // The handle is looked up again, since the discover may have been destroyed while the lock was
    // free.
    if (curDiscover_ && registry_.discover(curDiscover_)) startDiscoveryLocked(curDiscover_);
}

void BthPlatform::handleAdvertisement(const BleAdvertisement& advertisement) {
    // Without an identifier the device could not be connected to later. An empty peripheral name
    // drops the advertisement even if it carries a local name.
    if (advertisement.peripheralName.empty() || advertisement.identifier.empty()) return;
    const std::string& name =
        advertisement.localName.empty() ? advertisement.peripheralName : advertisement.localName;
    const std::string discoveryString =
        BleDiscoveryString::build(name, advertisement.rssi, advertisement.identifier);
    void* discover = nullptr;
    {
        std::lock_guard lock(mutex_);
        // A later advertisement overwrites the name, so the log uses the latest one.
        advertisedNames_[advertisement.identifier] = name;
        discover = curDiscover_;
    }
    Bthp_CallbackArgs args{};
    // Points into the local string, which outlives the call below but not this method.
    args.discoveryString = discoveryString.c_str();
    callback_.deliver(Bthp_OpPeripheralFound, discover, args);
}

// Called after a handler has delivered its reports. It stays silent if some record was answered,
// or if a record of the identifier exists that simply had nothing to be told; only when both fail
// does the error go out.
void BthPlatform::reportUnknownUnless(bool answered, const std::string& identifier) {
    bool known = false;
    {
        std::lock_guard lock(mutex_);
        known = registry_.newestPeripheralFor(identifier) != nullptr;
    }
    if (!answered && !known) deliverError(kUnknownPeripheral);
}

void BthPlatform::handleConnected(const std::string& identifier) {
    std::vector<void*> connected;
    {
        std::lock_guard lock(mutex_);
        connected = linkOrder_.connectAnswered(identifier, true);
        // The link order may name a handle whose record is gone. Dropping those here is what lets
        // the loop below use each record without a null check.
        std::erase_if(connected, [this](void* peripheral) { return registry_.peripheral(peripheral) == nullptr; });
        for (void* peripheral : connected) {
            BthPeripheral* record = registry_.peripheral(peripheral);
            // What was learned over an earlier link does not carry over. A write id left from it
            // would otherwise be handed to the first write answered on the new link.
            record->characteristicDictionary.clear();
            record->pendingWriteIds.clear();
            record->isConnected = 1;
        }
        if (!connected.empty()) {
            Bthp_logF("didConnect: %s\n", nameLocked(identifier).c_str());
            // Requested once for the identifier, however many records have just connected, because
            // they share the backend's one link.
            postBackendLocked([identifier](BleBackend& backend) { backend.discoverServices(identifier); });
        }
    }
    for (void* peripheral : connected) deliverStatus(peripheral, 1);
    reportUnknownUnless(!connected.empty(), identifier);
}

void BthPlatform::handleConnectFailed(const std::string& identifier) {
    std::vector<void*> failed;
    {
        std::lock_guard lock(mutex_);
        Bthp_logErrorF("didFailToConnect: %s\n", nameLocked(identifier).c_str());
        // Passing false settles the waiting connects as failed; each handle returned gets status 3
        // below.
        failed = linkOrder_.connectAnswered(identifier, false);
    }
    for (void* peripheral : failed) deliverStatus(peripheral, 3);
    reportUnknownUnless(!failed.empty(), identifier);
}

// The backend may see one loss of the link more than once; it is reported once. The loss goes
// to the records whose disconnect it answers, else to the records holding the link, never to a
// record that has connected since a disconnect it answers. A repeat of an end already reported
// is no error, also when its records have gone since.
void BthPlatform::handleDisconnected(const std::string& identifier) {
    std::vector<void*> lost;
    bool expected = false;
    {
        std::lock_guard lock(mutex_);
        for (void* peripheral : linkOrder_.disconnected(identifier, expected)) {
            BthPeripheral* record = registry_.peripheral(peripheral);
            // Only a record still marked connected is reported. Clearing the flag here makes a
            // second report of the same loss find nothing to deliver.
            if (record && record->isConnected == 1) {
                record->isConnected = 0;
                record->pendingWriteIds.clear();
                lost.push_back(peripheral);
            }
        }
    }
    for (void* peripheral : lost) deliverStatus(peripheral, 2);
    // expected is filled in by linkOrder_.disconnected above. It counts as an answer, so an end
    // that was foreseen raises no error even with lost empty and no record left.
    reportUnknownUnless(expected || !lost.empty(), identifier);
}

void BthPlatform::handleCharacteristicsDiscovered(const std::string& identifier, const std::string& serviceUuid,
                                                  const std::vector<BleCharacteristic>& characteristics) {
    if (!callback_.isSet()) return;
    void* peripheral = nullptr;
    {
        std::lock_guard lock(mutex_);
        peripheral = linkHolderLocked(identifier);
        BthPeripheral* record = registry_.peripheral(peripheral);
        for (const BleCharacteristic& characteristic : characteristics) {
            // Without a record nothing is stored; the check after the lock is released then
            // reports a missing peripheral.
            if (!record) break;
            const std::uint32_t hash = hashOf(characteristic.uuid);
            // A match means that the characteristic was reported before or that two UUIDs share a
            // hash. Either way it is only logged, and the newer entry replaces the older one.
            if (record->characteristicDictionary.count(hash) > 0) {
                Bthp_log("didDiscoverCharacteristicsForService hash match\n");
            }
            record->characteristicDictionary[hash] = {serviceUuid, characteristic.uuid, characteristic.properties};
        }
    }
    if (!peripheral) {
        deliverError(kUnknownPeripheral);
        return;
    }
    // Runs after the whole list has been stored, so at the first callback the record already holds
    // every characteristic of this report.
    for (const BleCharacteristic& characteristic : characteristics) {
        Bthp_CallbackArgs args{};
        args.serviceUuid = serviceUuid.c_str();
        args.characteristicUuid = characteristic.uuid.c_str();
        callback_.deliver(Bthp_OpCharacteristicDiscovered, peripheral, args);
    }
}

void BthPlatform::handleCharacteristicWritten(const std::string& identifier, const std::string& uuid, bool success) {
    Bthp_CallbackArgs args{};
    void* peripheral = nullptr;
    {
        std::lock_guard lock(mutex_);
        peripheral = linkHolderLocked(identifier);
        // Backend answers carry no write id, so they are matched by order: the oldest pending id
        // belongs to this answer. With 5 and 6 pending, the first answer takes 5 and leaves 6,
        // whether the write succeeded or failed. With none pending, writeId stays 0, which is no
        // valid id as those start at 1.
        if (BthPeripheral* record = registry_.peripheral(peripheral); record && !record->pendingWriteIds.empty()) {
            args.writeId = record->pendingWriteIds.front();
            record->pendingWriteIds.pop_front();
        }
    }
    if (!peripheral) {
        deliverError(kUnknownPeripheral);
        return;
    }
    args.hash = hashOf(uuid);
    callback_.deliver(success ? Bthp_OpWriteDone : Bthp_OpWriteFailed, peripheral, args);
}

void BthPlatform::handleCharacteristicValue(const std::string& identifier, const std::string& uuid,
                                            const std::vector<std::uint8_t>& value, bool success) {
    Bthp_CallbackArgs args{};
    // Borrowed from the caller's vector, so the callback must copy the bytes if it needs them
    // afterwards.
    args.bytes = value.data();
    args.length = static_cast<std::uint32_t>(value.size());
    deliverForCharacteristic(success ? Bthp_OpValue : Bthp_OpValueError, identifier, uuid, args);
}

void BthPlatform::handleNotificationState(const std::string& identifier, const std::string& uuid, bool success) {
    deliverForCharacteristic(success ? Bthp_OpNotifyDone : Bthp_OpNotifyFailed, identifier, uuid, {});
}

// Shared end of the value and notification reports. The caller fills in what is special to its
// code; args is a copy, to which only the hash is added before delivery.
void BthPlatform::deliverForCharacteristic(int code, const std::string& identifier, const std::string& uuid,
                                           Bthp_CallbackArgs args) {
    void* peripheral = nullptr;
    {
        std::lock_guard lock(mutex_);
        peripheral = linkHolderLocked(identifier);
    }
    if (!peripheral) {
        deliverError(kUnknownPeripheral);
        return;
    }
    args.hash = hashOf(uuid);
    callback_.deliver(code, peripheral, args);
}

}  // namespace kuldar
