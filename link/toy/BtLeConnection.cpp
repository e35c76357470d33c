/*
 * Moves bytes between the robot's codec and the Bthp_ platform. An outgoing frame is cut up by the
 * write queue and sent by pumpWrites, which stops at each chunk written with response until
 * characteristicWritten resumes it. Incoming bytes are sorted by comparing their hash with the
 * roles in the radio descriptor, and the registered listeners then hear of them too.
 * characteristicDiscovered fills the descriptor and a lost link empties it, so a characteristic
 * can be used only after its discovery on the current link. handleStateChange turns the platform's
 * reports into link states and decides whether a robot leaving its bootloader is followed with a
 * new connect.
 */
#include "link/toy/BtLeConnection.h"

#include "link/platform/Bthp.h"
#include "link/util/Hex.h"
#include "link/util/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace kuldar {

namespace {

// The platform takes a 32-bit length. Where size_t is wider, the cast in writeCharacteristic would
// drop the upper bits, so that 4294967297 bytes would be announced as 1.
bool fitsPlatformLength(std::size_t length) { return length <= std::numeric_limits<uint32_t>::max(); }

}  // namespace

BtLeConnection::BtLeConnection(ConnectionDelegate* delegate, std::shared_ptr<RadioDescriptor> radioDescriptor,
                               std::string discoveryString)
    : Connection(delegate, std::move(discoveryString)), radioDescriptor_(std::move(radioDescriptor))
{
}

BtLeConnection::~BtLeConnection()
{
    updatedListeners_.clear();
    writeListeners_.clear();
    heartbeatListeners_.clear();
    setRebootExpected(true);
    writeQueue_.clear();
}

int32_t BtLeConnection::connect()
{
    restartsFollowed_ = 0;
    // A follow still waiting would later run connectPlatform a second time and replace the
    // peripheral made here.
    restartFollow_.stop();
    return connectPlatform();
}

// Shared by connect and followRestart. It leaves restartsFollowed_ alone, so that the connects
// made by follows keep counting towards the limit.
int32_t BtLeConnection::connectPlatform()
{
    Connection::connect();
    void* peripheral = nullptr;
    int32_t result = Bthp_createPeripheral(&peripheral);
    // A create that reports success without handing over a peripheral becomes an error here, so
    // the null is neither stored nor connected.
    if (result >= 0 && peripheral == nullptr) result = kBadArgument;
    if (result >= 0) {
        // Stored before the connect, so that whoever asks for the peripheral while Bthp_connect is
        // still running already gets the new one.
        setPlatformPeripheral(peripheral);
        result = Bthp_connect(peripheral, discoveryString().c_str());
    }
    if (result < 0) {
        Log_errorF("BtLe connect refused by the platform: %d", result);
        setState(Failed);
    }
    return result;
}

int32_t BtLeConnection::disconnect()
{
    // Must be read before the stop, which ends the waiting. While a follow waits, the old session
    // is already over and no new one exists, so the platform is not asked; the negative
    // kNoPeripheral then leads to Disconnected below.
    const bool followPending = restartFollow_.isWaiting();
    restartFollow_.stop();
    Connection::disconnect();
    const int32_t result = followPending ? kNoPeripheral : Bthp_disconnect(platformPeripheral_.load());
    // When the platform accepts the request, the state stays Disconnecting until its report
    // reaches handleStateChange, which reads that state to tell a requested end from a restart.
    if (result < 0) setState(Disconnected);
    return result;
}

int32_t BtLeConnection::writeApiData(const uint8_t* bytes, std::size_t length)
{
    if (length == 0) return 1;
    if (bytes == nullptr) return kBadArgument;
    const auto epoch = writeQueue_.append(bytes, length, radioDescriptor_->apiCommandCharacteristic(),
                                          writeAckInterval_.load());
    // An epoch comes back only when no pump was running. Otherwise the frame is just queued, and
    // the running pump, or the one characteristicWritten resumes, reaches it in its turn.
    if (epoch) pumpWrites(*epoch);
    return 0;
}

// A chunk that cannot be handed over ends its message as a failed write, so that whoever waits
// for the message's completion hears of it instead of waiting for a report that never comes.
void BtLeConnection::pumpWrites(BtLeConnectionWriteQueue::Epoch epoch)
{
    // The queue's lock is not held during the platform write, so clear() can come in between. next
    // and fail then see an outdated epoch and the loop ends without reporting a completion for the
    // dropped message.
    while (const auto chunk = writeQueue_.next(epoch)) {
        if (writeChunk(*chunk)) {
            if (chunk->withResponse) return;  // characteristicWritten resumes
            continue;
        }
        if (!writeQueue_.fail(epoch)) return;
        // The pump still counts as running here, so a frame sent from inside this call is only
        // queued, and the loop goes on to it.
        apiWriteCompleted(false);
    }
}

bool BtLeConnection::writeChunk(const BtLeConnectionWriteQueue::Chunk& chunk)
{
    // Looked up for each chunk and not once per frame, because a lost link empties the map while a
    // frame may be half written.
    const std::string uuid = discoveredUuid(chunk.characteristicHash);
    if (uuid.empty()) {
        Log_error("Cannot write characteristic, it is not mapped!");
        return false;
    }
    Log_infoF("Writing API: %s", bytesToHex(chunk.bytes.data(), chunk.length).c_str());
    const int flags = chunk.withResponse ? Bthp_WriteWithResponse : Bthp_WriteWithoutResponse;
    const int result =
        Bthp_writeCharacteristic(platformPeripheral_.load(), uuid.c_str(), flags, chunk.bytes.data(), chunk.length);
    if (result < 0) {
        Log_errorF("Immediate error writing characteristic: %d", result);
        return false;
    }
    return true;
}

int32_t BtLeConnection::characteristicWritten(uint32_t characteristicHash, bool success)
{
    if (isRole(characteristicHash, radioDescriptor_->apiCommandCharacteristic())) {
        if (const auto acknowledgement = writeQueue_.acknowledge(success)) {
            // The pump goes on before the delegate is told. If the queue has run empty by then,
            // writing has ended, and a frame sent from inside apiWriteCompleted starts a pump of
            // its own.
            pumpWrites(acknowledgement->epoch);
            if (acknowledgement->messageEnded) apiWriteCompleted(success);
        }
    }
    // Listeners hear of every write report, including those of API chunks and those the queue was
    // not waiting for.
    writeListeners_.forEach(
        [&](CharacteristicWriteListener& listener) { listener.characteristicWritten(characteristicHash, success); });
    return 0;
}

int32_t BtLeConnection::characteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes, std::size_t length)
{
    // A null pointer counts as an empty value whatever its length says, so that no receiver below
    // reads through it.
    if (bytes == nullptr) length = 0;
    if (isRole(characteristicHash, radioDescriptor_->apiResponseCharacteristic())) {
        Log_infoF("Received API: %s", bytesToHex(bytes, length).c_str());
        handleAPIDataReceived(bytes, length);
    } else if (isRole(characteristicHash, radioDescriptor_->shellCharacteristic())) {
        shellDataReceived(bytes, length);
    } else if (isRole(characteristicHash, radioDescriptor_->dfuInfoCharacteristic())) {
        dfuInfoDataReceived(bytes, length);
    }
    updatedListeners_.forEach([&](CharacteristicUpdatedListener& listener) {
        listener.characteristicUpdated(characteristicHash, bytes, length);
    });
    return 0;
}

int32_t BtLeConnection::characteristicDiscovered(const std::string& /*serviceUuid*/,
                                                 const std::string& characteristicUuid)
{
    if (characteristicUuid.empty()) return -1;
    // Mapped before the state changes, so that whatever the change to Connected sets off can
    // already use this characteristic. Others may still be undiscovered at that moment, and
    // operations on them return kNotMapped.
    radioDescriptor_->addCharacteristic(Bthp_characteristicHash(characteristicUuid.c_str()), characteristicUuid);
    if (state() != Connected) setState(Connected);
    return 0;
}

int32_t BtLeConnection::optionsUpdated(uint32_t characteristicHash)
{
    CharacteristicOptionsUpdated.raise(*this, CharacteristicOptionsUpdatedEventArgs{characteristicHash});
    return 0;
}

int32_t BtLeConnection::heartbeat()
{
    heartbeatListeners_.forEach([](HeartbeatListener& listener) { listener.heartbeat(); });
    return 0;
}

int32_t BtLeConnection::clearWriteQueue()
{
    // The dropped messages get no apiWriteCompleted, and a late report for the chunk in flight
    // finds nothing waiting for it.
    writeQueue_.clear();
    return 0;
}

int32_t BtLeConnection::handleStateChange(int32_t platformState)
{
    Log_infoF("BtLe handleStateChange - state:%d previousState:%d", platformState, state());
    // The platform's numbers are used directly as link states, so one outside the known range is
    // ignored here; the default case would otherwise set it as the state.
    if (platformState < Disconnected || platformState > MainAppCorrupt) return 0;
    switch (platformState) {
    case Disconnected: {
        // Read before any state change below, since Disconnecting is the only trace of a call to
        // disconnect().
        const bool asked = state() == Disconnecting;
        platformLinkLost();
        if (!isInBootloader() || isMainAppCorrupt()) return setState(Disconnected);
        // An expected reboot leaves the state as it is, and no new connect is started from here.
        if (rebootExpected()) return 0;
        // Ended on request: nothing restarts.
        if (asked) return setState(Disconnected);
        // The robot restarts from its bootloader into its main application: follow it.
        return followRestart();
    }
    case Connected:
        Log_info("BtLe platform-connection established");
        // A negative interval becomes 0, which makes every chunk go with response. Cast directly,
        // -1 would become 4294967295 and leave practically only the last chunk of a message with
        // one.
        writeAckInterval_.store(static_cast<uint32_t>(std::max(0, Bthp_getWriteAckInterval())));
        return 0;  // connected for the robot once the first characteristic is discovered
    default:
        return setState(platformState);
    }
}

// The first follow is the robot's ordinary way from its bootloader to its main application; each
// later one means it came back in its bootloader again, and gets a longer pause. The robot
// object stays connecting meanwhile, until the link gives up and fails.
int32_t BtLeConnection::followRestart()
{
    if (restartsFollowed_ >= kRestartFollows) {
        Log_errorF("BtLe robot still in its bootloader after %d restarts, giving up", restartsFollowed_);
        return setState(Failed);
    }
    // With a first pause of 500 ms and three follows, the pauses are 0, 500 and 1000 ms, and a
    // fourth call fails the link. Treating the first follow separately also keeps the shift count
    // from being -1.
    const MainQueue::Duration pause = restartsFollowed_ == 0 ? MainQueue::Duration::zero()
                                                               : kFirstFollowPause * (1 << (restartsFollowed_ - 1));
    // Only connect() sets this back to 0; a follow that reaches the robot does not, so the limit
    // holds for all restarts since the last connect().
    ++restartsFollowed_;
    Log_infoF("BtLe robot restarting from its bootloader, connecting again in %lld ms (%d of %d)",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(pause).count()),
              restartsFollowed_, kRestartFollows);
    if (pause == MainQueue::Duration::zero()) return connectPlatform();
    // Nobody receives the result of the delayed connect, but connectPlatform sets Failed itself
    // when the platform refuses.
    restartFollow_.start(pause, [this] { connectPlatform(); });
    return 0;
}

// Discoveries, queued chunks and the shell's notification setting belonged to the link that is
// gone; a reconnect starts from nothing.
void BtLeConnection::platformLinkLost()
{
    radioDescriptor_->clearCharacteristics();
    writeQueue_.clear();
    shellInitialised_.store(false);
}

int32_t BtLeConnection::sendShellData(const uint8_t* bytes, std::size_t length)
{
    const std::string uuid = discoveredUuid(radioDescriptor_->shellCharacteristic());
    if (uuid.empty()) {
        Log_error("Could not send shell data, the command characteristic is not mapped");
        return kNotMapped;
    }
    if (!shellInitialised_.load()) {
        Log_error("shell not initialized - use bridge shell initialize command first\n");
        return kShellNotInitialised;
    }
    // Null with length 0 is allowed and goes out as an empty write.
    if (bytes == nullptr && length > 0) return kBadArgument;
    return writeShellPieces(uuid, bytes, length);
}

// Every piece goes with response; the first refused piece ends the text, since the robot could
// not make sense of the rest.
int32_t BtLeConnection::writeShellPieces(const std::string& uuid, const uint8_t* bytes, std::size_t length)
{
    static const uint8_t kNothing = 0;
    void* peripheral = platformPeripheral_.load();
    // The loop below would write nothing for an empty text, so one write of length 0 is made here.
    // It points at kNothing because bytes may be null.
    if (length == 0) return Bthp_writeCharacteristic(peripheral, uuid.c_str(), Bthp_WriteWithResponse, &kNothing, 0);
    int32_t result = 0;
    // A text of 45 bytes goes out as pieces of 20, 20 and 5, and the caller gets the result of the
    // last piece tried.
    for (std::size_t offset = 0; offset < length; offset += BtLeConnectionWriteQueue::kChunkSize) {
        const auto piece = static_cast<uint32_t>(std::min(BtLeConnectionWriteQueue::kChunkSize, length - offset));
        result = Bthp_writeCharacteristic(peripheral, uuid.c_str(), Bthp_WriteWithResponse, bytes + offset, piece);
        if (result < 0) break;
    }
    return result;
}

int32_t BtLeConnection::initializeShell()
{
    const uint32_t shell = radioDescriptor_->shellCharacteristic();
    if (discoveredUuid(shell).empty()) return kNotMapped;
    // The exchange lets only the first call subscribe. Later calls return 0 without a second
    // subscription until platformLinkLost resets the flag.
    if (!shellInitialised_.exchange(true)) subscribeCharacteristic(shell, true);
    return 0;
}

// Goes straight to the platform and past the write queue: the bytes are not cut into chunks and do
// not wait for queued API frames. Of the options only the kWithResponse bit is looked at.
int32_t BtLeConnection::writeCharacteristic(uint32_t characteristicHash, const uint8_t* bytes, std::size_t length,
                                            int32_t options)
{
    const std::string uuid = discoveredUuid(characteristicHash);
    if (uuid.empty()) {
        Log_error("Could not write characteristic, the characteristic is not mapped");
        return kNotMapped;
    }
    void* peripheral = platformPeripheral_.load();
    if (peripheral == nullptr) return kNoPeripheral;
    if (!fitsPlatformLength(length)) return kBadArgument;
    const int flags = (options & kWithResponse) != 0 ? Bthp_WriteWithResponse : Bthp_WriteWithoutResponse;
    return Bthp_writeCharacteristic(peripheral, uuid.c_str(), flags, bytes, static_cast<uint32_t>(length));
}

int32_t BtLeConnection::readCharacteristic(uint32_t characteristicHash)
{
    const std::string uuid = discoveredUuid(characteristicHash);
    if (uuid.empty()) {
        // The hash is printed as a signed number, so one with its top bit set appears negative in
        // the log: 4294967295 shows as -1.
        Log_errorF("Could not read characteristic, the characteristic hash %d is not mapped",
                   static_cast<int32_t>(characteristicHash));
        return kNotMapped;
    }
    void* peripheral = platformPeripheral_.load();
    if (peripheral == nullptr) return kNoPeripheral;
    return Bthp_readCharacteristic(peripheral, uuid.c_str());
}

int32_t BtLeConnection::subscribeCharacteristic(uint32_t characteristicHash, bool enable)
{
    const std::string uuid = discoveredUuid(characteristicHash);
    if (uuid.empty()) {
        Log_errorF("Could not subscribe characteristic, the characteristic hash %d is not mapped",
                   static_cast<int32_t>(characteristicHash));
        return kNotMapped;
    }
    void* peripheral = platformPeripheral_.load();
    if (peripheral == nullptr) return kNoPeripheral;
    return Bthp_setCharacteristicOption(peripheral, uuid.c_str(),
                                        enable ? Bthp_OptionNotifyOn : Bthp_OptionNotifyOff);
}

void BtLeConnection::addCharacteristicUpdatedListener(CharacteristicUpdatedListener* listener)
{
    updatedListeners_.add(listener);
}

void BtLeConnection::removeCharacteristicUpdatedListener(CharacteristicUpdatedListener* listener)
{
    // The list's answer is dropped, so removing a listener that is not registered does nothing and
    // goes unnoticed.
    updatedListeners_.remove(listener);
}

void BtLeConnection::addCharacteristicWriteListener(CharacteristicWriteListener* listener)
{
    writeListeners_.add(listener);
}

void BtLeConnection::removeCharacteristicWriteListener(CharacteristicWriteListener* listener)
{
    writeListeners_.remove(listener);
}

void BtLeConnection::addHeartbeatListener(HeartbeatListener* listener) { heartbeatListeners_.add(listener); }

void BtLeConnection::removeHeartbeatListener(HeartbeatListener* listener) { heartbeatListeners_.remove(listener); }

void BtLeConnection::removeAllHeartbeatListeners() { heartbeatListeners_.clear(); }

// Changes only the stored pointer. It is atomic because pumps on other threads load it for each
// chunk they write.
void BtLeConnection::setPlatformPeripheral(void* peripheral)
{
    Log_infoF("setting platform-peripheral 0x%lx",
              static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(peripheral)));
    platformPeripheral_.store(peripheral);
}

// Returns the text by value, so a caller can go on using its c_str() even if the descriptor is
// emptied meanwhile.
std::string BtLeConnection::discoveredUuid(uint32_t characteristicHash) const
{
    return characteristicHash == 0 ? std::string() : radioDescriptor_->discoveredUuid(characteristicHash);
}

bool BtLeConnection::isRole(uint32_t characteristicHash, uint32_t roleHash)
{
    // Without the first test, a report with hash 0 would match a role that is not discovered yet.
    return roleHash != 0 && characteristicHash == roleHash;
}

}  // namespace kuldar
