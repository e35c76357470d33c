/*
 * Serves the Bluetooth LE calls: a request is checked and recorded under `mutex_`, and its backend
 * work is posted to the main queue. A return of 0 therefore means that a request was accepted, not
 * that it is done. Methods ending in `Locked` expect the caller to hold the mutex. Posted tasks
 * take it afresh for a short look at the state and release it before they call the backend or the
 * callback. The registry owns the handles, while `linkOrder_` decides which of them take part in a
 * link, so both change together.
 */
#include "link/platform/BthPlatform.h"

#include "link/platform/UuidText.h"

namespace kuldar {
namespace {
// Refusals are negative, so they cannot be mistaken for a write id, which starts at 1, or for
// property bits.
constexpr int kNotDiscovered = -101;
constexpr int kBadOption = -102;
constexpr int kNullArgument = -103;
constexpr int kNotHeld = -104;
constexpr int kEmptyIdentifier = -10;
constexpr int kNotAnIdentifier = -11;
constexpr int kNotKnown = -12;
constexpr int kCannotNotify = -112;
constexpr std::uint32_t kReportedProperties = 0x3F;
constexpr const char* kPlatformVersion = "ios.01.11";

// Takes a UUID that is already normalised; the overload for raw text below normalises first.
// Passing a caller's spelling here could give a hash that matches no dictionary key.
std::uint32_t hashOf(const std::string& uuid) { return Bthp_characteristicHash(uuid.c_str()); }
std::uint32_t hashOf(const char* uuid) { return hashOf(UuidText::normalised(uuid)); }

std::vector<std::string> serviceList(const char* commaSeparated) {
    std::vector<std::string> uuids;
    std::string_view rest(commaSeparated);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string uuid = UuidText::normalised(rest.substr(0, comma));
        if (!uuid.empty()) uuids.push_back(uuid);
        // Without a comma, `substr` has taken all that was left, and an empty rest ends the loop:
        // "A,B" goes round twice, the second time with "B".
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return uuids;
}

// Keeps ids in 1 to INT32_MAX: 7 gives 8, and 2147483647 gives 1 instead of overflowing into the
// range of the error codes.
int nextAfter(std::int32_t writeId) { return writeId < 1 || writeId == INT32_MAX ? 1 : writeId + 1; }
}  // namespace

BthPlatform& BthPlatform::instance() {
    static BthPlatform* const platform = new BthPlatform;  // never destroyed: main-queue tasks may outlive exit
    return *platform;
}

// Heartbeats go through `deliver`, so one that finds no callback is dropped, not held back.
BthPlatform::BthPlatform()
    : relay_(*this, queue_), heartbeat_([this] { callback_.deliver(Bthp_OpHeartbeat, nullptr); }) {}

void BthPlatform::installBackend(BleBackend* backend) {
    BleBackend* previous = nullptr;
    {
        std::lock_guard lock(mutex_);
        previous = backend_;
        backend_ = backend;
        // Without a backend, a scan request is then delayed by `startDiscoveryLocked` and not
        // posted to nobody.
        if (!backend) powerState_ = BlePowerState::Unknown;
    }
    // Backends are called outside the lock, so one that calls straight back in does not meet a
    // held mutex. Installing the same backend again leaves it connected throughout.
    if (previous && previous != backend) previous->setEvents(nullptr);
    if (!backend) return;
    backend->setEvents(&relay_);
    relay_.powerStateChanged(backend->powerState());  // the system's first state report
}

void BthPlatform::resetForTesting() {
    queue_.reset();
    heartbeat_.reset();
    callback_.reset();
    BleBackend* previous = nullptr;
    {
        std::lock_guard lock(mutex_);
        previous = backend_;
        backend_ = nullptr;
        registry_.reset();
        linkOrder_.clear();
        powerState_ = BlePowerState::Unknown;
        scanDelayed_ = false;
        discoveryCount_ = 0;
        curDiscover_ = nullptr;
        advertisedNames_.clear();
        bthLeLogMessageCallback_ = 0;
    }
    if (previous) previous->setEvents(nullptr);
}

// Also ends the scan: without its discover nobody could stop it any more.
void BthPlatform::finalize() {
    std::lock_guard lock(mutex_);
    stopDiscoveryLocked();
    curDiscover_ = nullptr;
    // A delayed scan left standing would refer to a discover that the registry no longer has.
    scanDelayed_ = false;
    registry_.clear();
    linkOrder_.clear();
}

int BthPlatform::setCallback(Bthp_Callback callback) {
    callback_.set(callback);
    return 0;
}

Bthp_Callback BthPlatform::callback() const { return callback_.get(); }

int BthPlatform::createPeripheral(void** outPeripheral) {
    if (!outPeripheral) return kNullArgument;
    std::lock_guard lock(mutex_);
    *outPeripheral = registry_.createPeripheral();
    return 0;
}

int BthPlatform::connect(void* peripheral, const char* discoveryString) {
    if (!peripheral || !discoveryString) return kNullArgument;
    std::lock_guard lock(mutex_);
    BthPeripheral* record = registry_.peripheral(peripheral);
    if (!record) return kNotHeld;
    Bthp_logF("connectToDevice %s\n", discoveryString);
    const char* idText = nullptr;
    const int length = Bthp_dsGetId(discoveryString, &idText);
    // A negative length is the parser's own error code and goes to the caller unchanged.
    if (length < 0) return length;
    if (length == 0) return kEmptyIdentifier;
    const std::string identifier = UuidText::normalised(idText);
    if (!UuidText::isPeripheralIdentifier(identifier)) return kNotAnIdentifier;
    if (!backend_ || !backend_->knowsPeripheral(identifier)) return kNotKnown;
    // Nothing is recorded before all checks have passed, so a refused connect leaves the record as
    // it was. The link order learns of the request before the backend does, so that the answer
    // finds the record waiting.
    record->identifier = identifier;
    linkOrder_.connectRequested(identifier, peripheral);
    postBackendLocked([identifier](BleBackend& backend) { backend.connect(identifier); });
    return 0;
}

// The backend has one link per identifier. A record that a newer one of the same identifier has
// taken the link from ends its own part only: the newer record keeps the link, and the old one
// hears that its link has ended.
int BthPlatform::disconnect(void* peripheral) {
    if (!peripheral) return kNullArgument;
    std::lock_guard lock(mutex_);
    BthPeripheral* record = registry_.peripheral(peripheral);
    if (!record) return kNotHeld;
    // No connect was ever accepted for this record, so there is no link to end and the call
    // succeeds.
    if (record->identifier.empty()) return 0;
    switch (linkOrder_.disconnectRequested(record->identifier, peripheral)) {
    case BthLinkOrder::Disconnect::backend:
        postBackendLocked([identifier = record->identifier](BleBackend& backend) { backend.disconnect(identifier); });
        return 0;
    case BthLinkOrder::Disconnect::answered:
        return 0;
    case BthLinkOrder::Disconnect::ownPart:
        break;
    }
    // Clearing the flag at once keeps a second disconnect from reporting the end twice. The
    // pending ids go too: completions take the oldest id first, so a leftover one would be given
    // to a later write.
    if (record->isConnected == 1) {
        record->isConnected = 0;
        record->pendingWriteIds.clear();
        // The status is posted because the lock is held here, and the record may be destroyed
        // before the task runs, hence the second lookup.
        queue_.post([this, peripheral] {
            bool held = false;
            {
                std::lock_guard heldLock(mutex_);
                held = registry_.peripheral(peripheral) != nullptr;
            }
            if (held) deliverStatus(peripheral, 2);
        });
    }
    return 0;
}

int BthPlatform::destroyPeripheral(void* peripheral) {
    if (!peripheral) return kNullArgument;
    std::lock_guard lock(mutex_);
    // The link order keeps bare handles, so the record has to leave it as well, or later link
    // reports would go to a handle that is gone.
    linkOrder_.forget(peripheral);
    return registry_.destroyPeripheral(peripheral) ? 0 : kNotHeld;
}

int BthPlatform::nextWriteId(void* peripheral) {
    if (!peripheral) return kNullArgument;
    std::lock_guard lock(mutex_);
    const BthPeripheral* record = registry_.peripheral(peripheral);
    // Only looks at the id; `writeCharacteristic` uses it and moves on. The answer holds as long
    // as no other write on this record comes in between.
    return record ? record->writeIdNextStart : kNotHeld;
}

int BthPlatform::writeCharacteristic(void* peripheral, const char* uuid, int writeFlags, const std::uint8_t* bytes,
                                     std::uint32_t length) {
    if (!peripheral || !uuid || !bytes) return kNullArgument;
    std::lock_guard lock(mutex_);
    BthPeripheral* record = nullptr;
    const BthPeripheral::Characteristic* characteristic = nullptr;
    const int found = findCharacteristicLocked(peripheral, uuid, record, characteristic);
    // Besides the return value, a write to an undiscovered characteristic is also reported through
    // the callback; the other calls just return the code.
    if (found == kNotDiscovered) postError(kNotDiscovered);
    if (found < 0) return found;
    const std::int32_t writeId = record->writeIdNextStart;
    record->writeIdNextStart = nextAfter(writeId);
    const bool withResponse = (writeFlags & Bthp_WriteWithResponse) != 0;
    // Writes without response use up an id but do not wait: ids 1 with, 2 without and 3 with
    // response leave 1 and 3 pending.
    if (withResponse) record->pendingWriteIds.push_back(writeId);
    // The request runs after this call has returned, so it carries its own copy of the caller's
    // bytes and of the strings, which belong to a record that may be destroyed by then.
    postBackendLocked([identifier = record->identifier, service = characteristic->serviceUuid,
                       uuid = characteristic->uuid, value = std::vector<std::uint8_t>(bytes, bytes + length),
                       withResponse](BleBackend& backend) {
        backend.write(identifier, service, uuid, value, withResponse);
    });
    return writeId;
}

int BthPlatform::readCharacteristic(void* peripheral, const char* uuid) {
    if (!peripheral || !uuid) return kNullArgument;
    std::lock_guard lock(mutex_);
    BthPeripheral* record = nullptr;
    const BthPeripheral::Characteristic* characteristic = nullptr;
    if (const int found = findCharacteristicLocked(peripheral, uuid, record, characteristic); found < 0) return found;
    postBackendLocked([identifier = record->identifier, service = characteristic->serviceUuid,
                       uuid = characteristic->uuid](BleBackend& backend) { backend.read(identifier, service, uuid); });
    return 0;
}

int BthPlatform::setCharacteristicOption(void* peripheral, const char* uuid, int option) {
    if (!peripheral || !uuid) return kNullArgument;
    std::lock_guard lock(mutex_);
    // The order of checks decides the code: an unknown handle is refused even for
    // `Bthp_OptionNone`, and a bad option is refused before the UUID is looked up.
    if (!registry_.peripheral(peripheral)) return kNotHeld;
    if (option == Bthp_OptionNone) return 0;
    if (option != Bthp_OptionNotifyOn && option != Bthp_OptionNotifyOff) return kBadOption;
    BthPeripheral* record = nullptr;
    const BthPeripheral::Characteristic* characteristic = nullptr;
    if (const int found = findCharacteristicLocked(peripheral, uuid, record, characteristic); found < 0) return found;
    // Either bit is enough, as one switch serves both notifications and indications.
    if ((characteristic->properties & (BleCharacteristic::Notify | BleCharacteristic::Indicate)) == 0) {
        return kCannotNotify;
    }
    postBackendLocked([identifier = record->identifier, service = characteristic->serviceUuid,
                       uuid = characteristic->uuid, enabled = option == Bthp_OptionNotifyOn](BleBackend& backend) {
        backend.setNotify(identifier, service, uuid, enabled);
    });
    return 0;
}

int BthPlatform::characteristicProperties(void* peripheral, const char* uuid) {
    if (!peripheral || !uuid) return kNullArgument;
    std::lock_guard lock(mutex_);
    BthPeripheral* record = nullptr;
    const BthPeripheral::Characteristic* characteristic = nullptr;
    if (const int found = findCharacteristicLocked(peripheral, uuid, record, characteristic); found < 0) return found;
    // Passes on the low six bits only, so 0x52 comes back as 0x12; the result also stays clear of
    // the negative codes.
    return static_cast<int>(characteristic->properties & kReportedProperties);
}

int BthPlatform::createDiscover(void** outDiscover) {
    if (!outDiscover) return kNullArgument;
    std::lock_guard lock(mutex_);
    *outDiscover = registry_.createDiscover();
    return 0;
}

void BthPlatform::destroyDiscover(void* discover) {
    std::lock_guard lock(mutex_);
    if (!registry_.discover(discover)) return;
    // Destroying a discover that is not the current one leaves a running scan alone.
    if (discover == curDiscover_) {
        stopDiscoveryLocked();
        curDiscover_ = nullptr;
        scanDelayed_ = false;
    }
    registry_.destroyDiscover(discover);
}

int BthPlatform::startScanning(void* discover, const char* commaSeparatedServiceUuids) {
    if (!discover || !commaSeparatedServiceUuids) return kNullArgument;
    std::lock_guard lock(mutex_);
    BthDiscover* record = registry_.discover(discover);
    if (!record) return kNullArgument;
    // The list is stored first because the start reads it from the record, and a delayed scan
    // still finds it there later.
    record->uuidArray = serviceList(commaSeparatedServiceUuids);
    return startDiscoveryLocked(discover);
}

// A delayed scan of the discover is called off too, so that it cannot start by itself when
// Bluetooth comes on after its owner stopped it.
int BthPlatform::stopScanning(void* discover) {
    if (!discover) return kNullArgument;
    std::lock_guard lock(mutex_);
    if (!registry_.discover(discover)) return kNullArgument;
    if (discover == curDiscover_) scanDelayed_ = false;
    stopDiscoveryLocked();
    return 0;
}

// The argument's meaning depends on the option: 1 takes the address of a string pointer to fill
// in, 2 a value to keep, 8 a switch where nonzero means on. Other numbers are accepted without
// effect and return 0.
int BthPlatform::option(int option, std::intptr_t argument) {
    switch (option) {
    case 1:
        if (!argument) return kNullArgument;
        *reinterpret_cast<const char**>(argument) = kPlatformVersion;
        return 0;
    case 2: {
        std::lock_guard lock(mutex_);
        bthLeLogMessageCallback_ = argument;
        return 0;
    }
    case 8:
        if (argument != 0) heartbeat_.switchOn();
        else heartbeat_.switchOff();
        return static_cast<int>(argument);
    default:
        return 0;
    }
}

void BthPlatform::receiveSleepNote() {
    Bthp_log("System will sleep\n");
    // Uses `report` and not `deliver`, so a note that comes before a callback is set waits for it.
    queue_.post([this] { callback_.report(Bthp_OpWillSleep); });
}

void BthPlatform::receiveWakeNote() {
    Bthp_log("System did wake\n");
    queue_.post([this] { callback_.report(Bthp_OpDidWake); });
}

// The discover must be in the registry, as its record is read without a check. Returns 0 when the
// scan start has been posted and 1 when it waits for power.
int BthPlatform::startDiscoveryLocked(void* discover) {
    curDiscover_ = discover;
    if (powerState_ != BlePowerState::PoweredOn) {
        Bthp_log("Scan waiting until CBCentralManager is ready\n");
        scanDelayed_ = true;
        return 1;
    }
    // A restart posts the stop ahead of the new start, and the count goes from 1 to 0 and back to
    // 1, so one stop is enough to end the scan.
    if (discoveryCount_ > 0) stopDiscoveryLocked();
    discoveryCount_ = 1;
    Bthp_log("Starting Bluetooth LE Discovery \n");
    postBackendLocked([uuids = registry_.discover(discover)->uuidArray](BleBackend& backend) {
        backend.startScan(uuids);
    });
    return 0;
}

void BthPlatform::stopDiscoveryLocked() {
    // A stop with no scan running posts nothing to the backend.
    if (discoveryCount_ < 1) return;
    --discoveryCount_;
    Bthp_log("Stopping Bluetooth LE Discovery\n");
    postBackendLocked([](BleBackend& backend) { backend.stopScan(); });
}

int BthPlatform::findCharacteristicLocked(void* peripheral, const char* uuid, BthPeripheral*& record,
                                          const BthPeripheral::Characteristic*& characteristic) {
    record = registry_.peripheral(peripheral);
    if (!record) return kNotHeld;
    const auto found = record->characteristicDictionary.find(hashOf(uuid));
    if (found == record->characteristicDictionary.end()) return kNotDiscovered;
    // Points into the record's dictionary, so it is good only while the lock is held; callers copy
    // what a posted request needs.
    characteristic = &found->second;
    return 0;
}

// The backend is looked up when the task runs, not when it is posted: a request queued before a
// change of backend goes to the new one, and with none installed it is dropped.
void BthPlatform::postBackendLocked(std::function<void(BleBackend&)> request) {
    queue_.post([this, request = std::move(request)] {
        BleBackend* backend = nullptr;
        {
            std::lock_guard lock(mutex_);
            backend = backend_;
        }
        if (backend) request(*backend);
    });
}

void BthPlatform::postError(int error) {
    queue_.post([this, error] { deliverError(error); });
}

void BthPlatform::deliverError(int error) const {
    Bthp_CallbackArgs args{};
    args.error = error;
    callback_.deliver(Bthp_OpError, nullptr, args);
}

void BthPlatform::deliverStatus(void* peripheral, int status) const {
    Bthp_CallbackArgs args{};
    args.status = status;
    callback_.deliver(Bthp_OpPeripheralStatus, peripheral, args);
}

void* BthPlatform::linkHolderLocked(const std::string& identifier) const {
    // While an older record holds the link and a newer one still waits, the older one is returned;
    // the registry's choice counts only when no record holds it.
    return linkOrder_.holder(identifier) ? linkOrder_.holder(identifier) : registry_.newestPeripheralFor(identifier);
}


// Until a name is stored for the peripheral, its identifier stands in for one.
std::string BthPlatform::nameLocked(const std::string& identifier) const {
    const auto found = advertisedNames_.find(identifier);
    return found == advertisedNames_.end() ? identifier : found->second;
}

}  // namespace kuldar
