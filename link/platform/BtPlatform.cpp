/*
 * Finds classic accessories and carries bytes to and from them through an installed backend,
 * answering the application through one callback. Calls on a handle look it up under mutex_;
 * opening, writing and closing sessions is then posted to queue_, where backend reports also
 * arrive through relay_. A session runs from connect through openSession, writeOut and
 * handleBytesReceived to closeSessionLocked. Methods ending in Locked expect the caller to hold
 * mutex_. Results for the application are noted in a local and delivered once the lock is
 * released.
 */
#include "link/platform/BtPlatform.h"

#include "link/platform/Bthp.h"
#include "link/platform/ClassicDiscoveryString.h"
#include "link/platform/PlatformHandle.h"

#include <algorithm>

namespace kuldar {
namespace {
constexpr int kNotHeld = -1;
constexpr int kMalformed = -2;
constexpr int kNoSuchAccessory = -4;
constexpr int kNoRobotProtocol = -5;
constexpr int kNullArgument = -103;
constexpr int kAlreadyDiscovering = -110;
constexpr int kNoAccessoryManager = -116;
// The most bytes passed to the callback at one time.
constexpr std::size_t kReadChunk = 256;
constexpr const char* kRobotProtocol = "com.velmont.robotprotocol";
}  // namespace

BtPlatform& BtPlatform::instance() {
    static BtPlatform* const platform = new BtPlatform;  // never destroyed: main-queue tasks may outlive exit
    return *platform;
}

BtPlatform::BtPlatform() : relay_(*this, queue_) {}

void BtPlatform::installBackend(ClassicBackend* backend) {
    ClassicBackend* previous = nullptr;
    {
        std::lock_guard lock(mutex_);
        previous = backend_;
        backend_ = backend;
    }
    // The old backend is detached before the new one is given the relay. Installing the same
    // backend again skips the detaching.
    if (previous && previous != backend) previous->setEvents(nullptr);
    if (backend) backend->setEvents(&relay_);
}

void BtPlatform::resetForTesting() {
    queue_.reset();
    ClassicBackend* previous = nullptr;
    {
        std::lock_guard lock(mutex_);
        previous = backend_;
        backend_ = nullptr;
        btCallback_ = nullptr;
        // Handle numbers start over here, but lastSession_ keeps counting, so a session number
        // from before the reset does not match a later session.
        nextBtId_ = 0;
        discoverArray_.clear();
        peripheralArray_.clear();
        curDiscover_ = nullptr;
        observing_ = false;
    }
    if (previous) previous->setEvents(nullptr);
}

int BtPlatform::setCallback(Btp_Callback callback) {
    std::lock_guard lock(mutex_);
    btCallback_ = callback;
    return 0;
}

Btp_Callback BtPlatform::callback() const {
    std::lock_guard lock(mutex_);
    return btCallback_;
}

int BtPlatform::createDiscover(void** outDiscover) {
    if (!outDiscover) return kNullArgument;
    std::lock_guard lock(mutex_);
    // Discovers and peripherals draw on the same counter, so the two kinds do not share a number.
    // The first one is 1.
    const std::int64_t id = ++nextBtId_;
    *outDiscover = PlatformHandle::forClassic(id);
    discoverArray_[*outDiscover].btId = id;
    Bthp_logF("Creating discover %d\n", static_cast<int>(id));
    return 0;
}

int BtPlatform::destroyDiscover(void* discover) {
    std::lock_guard lock(mutex_);
    const auto found = discoverArray_.find(discover);
    if (found == discoverArray_.end()) return kNotHeld;
    // Stopping first clears curDiscover_, which would otherwise still hold the handle after its
    // record is erased.
    if (discover == curDiscover_) stopDiscoveryLocked(discover);
    Bthp_logF("Destroying discover %d\n", static_cast<int>(found->second.btId));
    discoverArray_.erase(found);
    return 0;
}

// Without an accessory service the discover is not left marked as discovering, so that a later
// start can still succeed instead of claiming that one runs.
int BtPlatform::startDiscovery(void* discover) {
    std::vector<ClassicAccessory> accessories;
    {
        std::lock_guard lock(mutex_);
        const auto found = discoverArray_.find(discover);
        if (found == discoverArray_.end()) return kNullArgument;
        // One discover is current at a time; starting another stops the one before it.
        if (curDiscover_ && curDiscover_ != discover) stopDiscoveryLocked(curDiscover_);
        curDiscover_ = discover;
        // A second start of the same discover ends here with -110 and announces nothing again.
        if (found->second.flagScanning) return kAlreadyDiscovering;
        if (!backend_ || !backend_->available()) {
            Bthp_logError("no accessory mgr");
            return kNoAccessoryManager;
        }
        found->second.flagScanning = true;
        accessories = backend_->connectedAccessories();
        announced_.clear();
        // Accessories already present count as announced, so a later connect report for one of
        // them is not passed on a second time.
        for (const ClassicAccessory& accessory : accessories) announced_.insert(accessory.address);
    }
    for (const ClassicAccessory& accessory : accessories) Bthp_logF("acc %s", accessory.name.c_str());
    for (const ClassicAccessory& accessory : accessories) processConnect(accessory);
    std::lock_guard lock(mutex_);
    observing_ = true;
    return 0;
}

int BtPlatform::stopDiscovery(void* discover) {
    std::lock_guard lock(mutex_);
    if (discoverArray_.count(discover) == 0) return kNullArgument;
    stopDiscoveryLocked(discover);
    return 0;
}

int BtPlatform::createPeripheral(void** outPeripheral) {
    if (!outPeripheral) return kNullArgument;
    std::lock_guard lock(mutex_);
    // Shared, so that disconnect can take the record out of the map and still hand it to release
    // on the queue.
    auto record = std::make_shared<BtPeripheral>();
    record->btId = ++nextBtId_;
    *outPeripheral = PlatformHandle::forClassic(record->btId);
    peripheralArray_[*outPeripheral] = record;
    Bthp_logF("Creating peripheral %d\n", static_cast<int>(record->btId));
    return 0;
}

// A result of 0 means only that the attempt was accepted; the outcome follows as status 1 or 3
// from openSession. A missing accessory service gives the same -1 as an unknown handle.
int BtPlatform::connect(void* peripheral, const char* discoveryString) {
    std::lock_guard lock(mutex_);
    const auto found = peripheralArray_.find(peripheral);
    if (found == peripheralArray_.end()) return kNotHeld;
    if (!backend_ || !backend_->available()) {
        Bthp_log("no accessory mgr");
        return kNotHeld;
    }
    const std::optional<std::string> address = ClassicDiscoveryString::address(discoveryString);
    if (!address) return kMalformed;
    const std::vector<ClassicAccessory> accessories = backend_->connectedAccessories();
    // Searches from the back, so the last entry wins when two share an address.
    const auto accessory = std::find_if(accessories.rbegin(), accessories.rend(),
                                        [&](const ClassicAccessory& a) { return a.address == *address; });
    if (accessory == accessories.rend()) return kNoSuchAccessory;
    const auto& protocols = accessory->protocols;
    if (std::find(protocols.begin(), protocols.end(), kRobotProtocol) == protocols.end()) return kNoRobotProtocol;
    found->second->accessoryAddress = *address;
    found->second->protocolString = kRobotProtocol;
    Bthp_logF("setupControllerForAccessory entered protocolString is %s", kRobotProtocol);
    // The session opens on the main queue, where its streams live; nothing waits for it here.
    queue_.post([this, peripheral, address = *address] { openSession(peripheral, address, kRobotProtocol); });
    return 0;
}

int BtPlatform::disconnect(void* peripheral) {
    std::shared_ptr<BtPeripheral> record;
    {
        std::lock_guard lock(mutex_);
        const auto found = peripheralArray_.find(peripheral);
        if (found == peripheralArray_.end()) return kNotHeld;
        record = found->second;
        // From here on, calls with this handle return -1, and an openSession still in the queue
        // finds no record and gives up. The closing itself waits for release.
        peripheralArray_.erase(found);
    }
    queue_.post([this, peripheral, record] { release(peripheral, record); });
    return 0;
}

int BtPlatform::write(void* peripheral, const std::uint8_t* bytes, std::uint32_t length) {
    std::lock_guard lock(mutex_);
    const auto found = peripheralArray_.find(peripheral);
    if (found == peripheralArray_.end()) return kNotHeld;
    std::vector<std::uint8_t>& waiting = found->second->curWriteData;
    // Bytes are added to those already waiting. A null pointer with length 0 discards what is
    // waiting; the other combinations change nothing, and each of these cases returns 0.
    if (bytes && length > 0) {
        waiting.insert(waiting.end(), bytes, bytes + length);
        queue_.post([this, peripheral] { writeOut(peripheral); });
    } else if (!bytes && length == 0) {
        waiting.clear();
    }
    return 0;
}

void BtPlatform::handleAccessoryConnected(const ClassicAccessory& accessory) {
    {
        std::lock_guard lock(mutex_);
        // insert yields false for an address announced before. Since handleAccessoryDisconnected
        // erases the address, a robot that comes back is announced again.
        if (!observing_ || !announced_.insert(accessory.address).second) return;
    }
    processConnect(accessory);
}

void BtPlatform::handleAccessoryDisconnected(const std::string& address) {
    void* peripheral = nullptr;
    {
        std::lock_guard lock(mutex_);
        announced_.erase(address);
        if (!observing_) return;
        for (const auto& [handle, record] : peripheralArray_) {
            // Records without an open session are passed over, as they have nothing to close.
            if (record->session != 0 && record->accessoryAddress == address) peripheral = handle;
        }
    }
    if (peripheral) closeSessionOf(peripheral);
}

// Only logged, because openSession itself reports status 1 when the backend accepts the session.
void BtPlatform::handleSessionOpened(SessionId) { Bthp_log("NSStreamEventOpenCompleted"); }

void BtPlatform::handleBytesReceived(SessionId session, const std::vector<std::uint8_t>& bytes) {
    Bthp_log("NSStreamEventHasBytesAvailable");
    void* peripheral = peripheralForSession(session);
    if (!peripheral) return;
    // Splits the data into pieces of at most 256 bytes, so 600 bytes arrive as 256, 256 and 88.
    // The pointer given to the callback refers to this vector and holds only during the call.
    for (std::size_t start = 0; start < bytes.size(); start += kReadChunk) {
        Btp_CallbackArgs args{};
        args.bytes = bytes.data() + start;
        args.length = static_cast<std::uint32_t>(std::min(kReadChunk, bytes.size() - start));
        deliver(Btp_OpBytesReceived, peripheral, args);
    }
}

void BtPlatform::handleSpaceAvailable(SessionId session) {
    Bthp_log("NSStreamEventHasSpaceAvailable");
    // Resumes a write that stopped when the stream was full. A session already closed finds no
    // peripheral and is ignored.
    if (void* peripheral = peripheralForSession(session)) writeOut(peripheral);
}

void BtPlatform::handleSessionEnded(SessionId session, bool error) {
    Bthp_log(error ? "NSStreamEventErrorOccurred" : "NSStreamEventEndEncountered");
    // An error and a normal end are handled alike; the flag changes only the log text.
    if (void* peripheral = peripheralForSession(session)) closeSessionOf(peripheral);
}

void BtPlatform::stopDiscoveryLocked(void* discover) {
    if (discover == curDiscover_) curDiscover_ = nullptr;
    if (const auto found = discoverArray_.find(discover); found != discoverArray_.end()) {
        found->second.flagScanning = false;
    }
    observing_ = false;
}

void BtPlatform::processConnect(const ClassicAccessory& accessory) {
    Bthp_logF("connect mac:%s name:%s model:%s", accessory.address.c_str(), accessory.name.c_str(),
              accessory.modelNumber.c_str());
    // The text is captured by value so that the pointer in args stays valid while the callback
    // runs.
    queue_.post([this, discoveryString = ClassicDiscoveryString::build(accessory.name, accessory.address)] {
        void* firstDiscover = nullptr;
        {
            std::lock_guard lock(mutex_);
            // Looked up when the task runs, so a discover destroyed before then is not passed on.
            // With none left, the callback receives null.
            if (!discoverArray_.empty()) firstDiscover = discoverArray_.begin()->first;
        }
        Btp_CallbackArgs args{};
        args.discoveryString = discoveryString.c_str();
        deliver(Btp_OpAccessoryFound, firstDiscover, args);
    });
}

// A session that cannot open (the adapter went off, or the robot went, since the connect) is
// reported as failed: the connect was accepted, and nothing else would ever end it.
void BtPlatform::openSession(void* peripheral, const std::string& address, const std::string& protocol) {
    bool closed = false;
    bool opened = false;
    {
        std::lock_guard lock(mutex_);
        const auto found = peripheralArray_.find(peripheral);
        if (found == peripheralArray_.end()) return;  // disconnected before its session could open
        BtPeripheral& record = *found->second;
        // Connecting a handle whose session is open closes that session first; the application
        // then sees status 2 before the new 1 or 3.
        if (record.session != 0) closed = closeSessionLocked(record);
        // Set again because closing an old session has just cleared both fields.
        record.accessoryAddress = address;
        record.protocolString = protocol;
        // The number is used up even when opening fails, so a later attempt gets a different one.
        const SessionId session = ++lastSession_;
        if (backend_ && backend_->openSession(session, address, protocol)) {
            record.session = session;
            record.needsToSendDisconnectSignal = true;
            opened = true;
        } else {
            Bthp_log("creating session failed");
        }
    }
    if (closed) deliverStatus(peripheral, 2);
    deliverStatus(peripheral, opened ? 1 : 3);
    if (opened) writeOut(peripheral);  // bytes written before the session opened
}

void BtPlatform::release(void* peripheral, const std::shared_ptr<BtPeripheral>& record) {
    bool closed = false;
    {
        std::lock_guard lock(mutex_);
        Bthp_logF("Destroying peripheral %d\n", static_cast<int>(record->btId));
        // The record has already left the map, so it is closed directly and not through
        // closeSessionOf. Status 2 is sent only if an opened session has not yet been reported as
        // closed.
        closed = closeSessionLocked(*record);
    }
    if (closed) deliverStatus(peripheral, 2);
}

// Hands waiting bytes to the output stream for as long as it takes them; the report that all
// was written comes once, when the last waiting byte has gone.
void BtPlatform::writeOut(void* peripheral) {
    bool drained = false;
    {
        std::lock_guard lock(mutex_);
        const auto found = peripheralArray_.find(peripheral);
        if (found == peripheralArray_.end() || !backend_) return;
        BtPeripheral& record = *found->second;
        std::vector<std::uint8_t>& waiting = record.curWriteData;
        // With 10 bytes waiting and 6 taken, 4 remain; if the next write takes 0, the loop ends
        // without a report. Once a later call gets rid of those 4, Btp_OpWriteDone is sent.
        // Without a session the bytes simply wait.
        while (record.session != 0 && !waiting.empty()) {
            const long written = backend_->write(record.session, waiting.data(), waiting.size());
            if (written < 0) {
                Bthp_logError("write error");
                break;
            }
            // The stream takes nothing more for now; handleSpaceAvailable continues later.
            if (written == 0) break;
            // Capped at the bytes offered, since erasing beyond the end of the vector would be
            // undefined.
            const std::size_t taken = std::min(static_cast<std::size_t>(written), waiting.size());
            waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(taken));
            Bthp_logF("bytesWritten %ld", written);
            // Set only after a write that took bytes, so a call that finds nothing waiting reports
            // nothing.
            drained = waiting.empty();
        }
    }
    if (drained) deliver(Btp_OpWriteDone, peripheral, Btp_CallbackArgs{});
}

void BtPlatform::closeSessionOf(void* peripheral) {
    bool closed = false;
    {
        std::lock_guard lock(mutex_);
        const auto found = peripheralArray_.find(peripheral);
        if (found == peripheralArray_.end()) return;
        closed = closeSessionLocked(*found->second);
    }
    if (closed) deliverStatus(peripheral, 2);
}

// Returns whether the closing is to be reported: once per opened session.
bool BtPlatform::closeSessionLocked(BtPeripheral& record) {
    // Reading and clearing the flag together keeps status 2 from going out twice, for example when
    // the robot drops the link and the application then calls disconnect.
    const bool report = record.needsToSendDisconnectSignal;
    record.needsToSendDisconnectSignal = false;
    if (record.session != 0 && backend_) backend_->closeSession(record.session);
    record.session = 0;
    // Unsent bytes are dropped with the session and do not leak into the next one.
    record.curWriteData.clear();
    record.accessoryAddress.clear();
    record.protocolString.clear();
    return report;
}

void* BtPlatform::peripheralForSession(SessionId session) const {
    std::lock_guard lock(mutex_);
    for (const auto& [handle, record] : peripheralArray_) {
        // Session 0 marks a record without a session, so looking for 0 must not match one.
        if (session != 0 && record->session == session) return handle;
    }
    return nullptr;
}

void BtPlatform::deliver(int code, void* object, const Btp_CallbackArgs& args) const {
    // The pointer is copied under the lock and called after its release, so the callback may call
    // back into the platform. The args belong to the caller and last only for this call.
    const Btp_Callback callback = this->callback();
    if (callback) callback(code, object, &args);
}

// Status 1 means the session opened, 2 that an opened session closed, and 3 that it could not be
// opened.
void BtPlatform::deliverStatus(void* peripheral, int status) const {
    Btp_CallbackArgs args{};
    args.status = status;
    deliver(Btp_OpPeripheralStatus, peripheral, args);
}

}  // namespace kuldar
