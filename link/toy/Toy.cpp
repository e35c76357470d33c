#include "link/toy/Toy.h"

#include "link/init/InitStrategyFactory.h"
#include "link/init/RadioDescriptor.h"
#include "link/toy/BtConnection.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/ToyDiscoveryString.h"
#include "link/toy/ToyTypeTable.h"
#include "link/util/Log.h"

#include <utility>

namespace kuldar {

namespace {

constexpr int32_t kWearableType = 2;
constexpr int32_t kVtrType = 3;
constexpr int32_t kRoverType = 15;
constexpr int32_t kLirkType = 16;
constexpr uint8_t kNewline = 0x0A;

bool isRobotState(int32_t state) { return state >= Toy::Disconnected && state <= Toy::MainAppCorrupt; }

}  // namespace

Toy::Toy() : commandQueue_(std::make_unique<APICommandQueue>(this)) {}

// The link may outlive the robot (a step or the platform may still hold it): it must not report
// to a robot that is gone.
Toy::~Toy()
{
    if (linkIsUp()) connection_->disconnect();
    commandQueue_.reset();
    codec_.reset();
    initStrategy_.reset();
    if (connection_) connection_->setDelegate(nullptr);
    connection_.reset();
}

int32_t Toy::connect(const std::string& discoveryString)
{
    Log_info("Toy starting connection...");
    buildLink(discoveryString);
    Log_info("Toy establishing connection...");
    const int32_t result = connection_->connect();
    Log_infoF("Toy connected: %d", result);
    return result;
}

void Toy::buildLink(const std::string& discoveryString)
{
    name_.clear();
    const int32_t type = ToyTypeTable::normalized(ToyDiscoveryString::toyType(discoveryString));
    type_.store(type);
    name_ = ToyDiscoveryString::name(discoveryString);
    codec_ = ToyTypeTable::createCodec(type);
    apiVersion_.store(codec_->apiVersion());
    releaseLink();
    if (ToyTypeTable::isClassic(type)) {
        connection_ = std::make_shared<BtConnection>(this, discoveryString);
    } else {
        connection_ = std::make_shared<BtLeConnection>(this, RadioDescriptor::forToyType(type), discoveryString);
    }
    subscribeToCodec();
}

// A sequence still running belongs to the old link: its end must not be judged on the new one.
// The old link stops reporting here, and goes down when it is still up.
void Toy::releaseLink()
{
    initStrategy_.reset();
    if (!connection_) return;
    const bool wasUp = linkIsUp();
    const std::shared_ptr<Connection> old = std::move(connection_);
    old->setDelegate(nullptr);
    if (wasUp) old->disconnect();
}

// A link that failed to come up is not up either: nothing would report its disconnect.
bool Toy::linkIsUp() const
{
    if (!connection_ || state_.load() == Disconnected) return false;
    const int32_t linkState = connection_->state();
    return linkState != Connection::Disconnected && linkState != Connection::Disconnecting &&
           linkState != Connection::Failed;
}

void Toy::subscribeToCodec()
{
    codec_->DataParsed.subscribe(this, &Toy::packetParsed);
    codec_->ProtocolErrorOccurred.subscribe(this, &Toy::handleProtocolError);
    codec_->APICommandFailed.subscribe(this, &Toy::commandFailed);
}

int32_t Toy::initialize()
{
    if (!connection_) return -1;
    const int32_t type = type_.load();
    if (type < 1 || type > ToyTypeTable::kHighest) Log_errorF("Cannot initialize device of unknown type: %d", type);
    initStrategy_.reset();
    initStrategy_ = InitStrategyFactory::create(type, connection_, this);
    if (!initStrategy_) {
        // Cannot happen while the link is built from the same type; fail rather than hang.
        connection_->setInitFailed(true);
        handleInitialized();
        return -1;
    }
    return initStrategy_->start();  // may end the sequence, and destroy the strategy, before it returns
}

int32_t Toy::disconnect()
{
    if (state_.load() == Disconnected) return 0;
    return connection_ ? connection_->disconnect() : -1;
}

int32_t Toy::reconnect() { return connection_ ? connection_->connect() : -1; }

int32_t Toy::sendPacket(const Packet& packet)
{
    commandQueue_->submit(packet);
    return 0;
}

uint8_t Toy::nextSequence()
{
    uint8_t current = sequence_.load();
    uint8_t next = 0;
    do {
        next = current == 255 ? 1 : static_cast<uint8_t>(current + 1);
    } while (!sequence_.compare_exchange_weak(current, next));
    return next;
}

int32_t Toy::sendShellCommand(const std::string& text)
{
    Log_infoF("Sending shell command: %s", text.c_str());
    if (!connection_) return -1;
    return connection_->sendShellData(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

int32_t Toy::setState(int32_t state)
{
    const int32_t old = state_.load();
    Log_infoF("%s change state %d to %d", name_.c_str(), old, state);
    if (state != old) {
        state_.store(state);
        ChangedState.raise(*this, ChangedStateEventArgs{state});
    }
    return 0;
}

int32_t Toy::handleStateChange(int32_t platformState)
{
    Log_infoF("Toy handleStateChange(%d)", platformState);
    if (!connection_) {
        Log_error("toy handleStateChange _connection is NULL");
        return -1;
    }
    return connection_->handleStateChange(platformState);
}

int32_t Toy::handleCharacteristicDiscovered(const std::string& serviceUuid, const std::string& characteristicUuid)
{
    return connection_ ? connection_->characteristicDiscovered(serviceUuid, characteristicUuid) : -1;
}

int32_t Toy::handleCharacteristicWritten(uint32_t characteristicHash, bool success)
{
    return connection_ ? connection_->characteristicWritten(characteristicHash, success) : -1;
}

int32_t Toy::handleCharacteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes, std::size_t length)
{
    return connection_ ? connection_->characteristicUpdated(characteristicHash, bytes, length) : -1;
}

int32_t Toy::handleOptionsUpdated(uint32_t characteristicHash)
{
    return connection_ ? connection_->optionsUpdated(characteristicHash) : -1;
}

int32_t Toy::handleHeartbeat() { return connection_ ? connection_->heartbeat() : -1; }

void Toy::handleInitialized()
{
    initStrategy_.reset();
    Log_info("toy handleInitialized");
    if (!connection_) return;
    if (connection_->hasInitFailed()) {
        setState(Failed);
        Log_error("Toy initialized...");
        if (linkIsUp()) connection_->disconnect();
    } else if (!connection_->isInBootloader()) {
        setState(connection_->isMainAppCorrupt() ? MainAppCorrupt : Ready);
    } else {
        judgeBootloader();
    }
}

// A robot sent to its main application restarts by itself and the link follows it. The rovers
// must be disconnected for their restart. The wearable and the VTR are only found in their
// bootloader, never sent out of it: no restart comes, so waiting would leave them connecting for
// ever; they fail, and their link is told not to follow a restart. (With a corrupt main
// application they are in state 5 already, which is final.)
void Toy::judgeBootloader()
{
    const int32_t type = type_.load();
    if (type == kRoverType || type == kLirkType) {
        Log_info("toy handleInitialized - in bootloader - disconnect to reboot into main app");
        leaveBootloaderLink(connection_->rebootExpected());
    } else if ((type == kWearableType || type == kVtrType) && !connection_->isMainAppCorrupt()) {
        Log_error("toy handleInitialized - in bootloader - nothing restarts it, giving up");
        connection_->setRebootExpected(true);
        leaveBootloaderLink(true);
    } else {
        Log_info("toy handleInitialized - in bootloader - ignore and wait for device to reboot");
    }
}

// Disconnects first: the link reports its disconnecting state, which must not hide the failure.
void Toy::leaveBootloaderLink(bool failed)
{
    if (state_.load() != Disconnected) connection_->disconnect();
    if (failed) setState(Failed);
}

int32_t Toy::stateChanged(int32_t state) { return handleConnectionStateChange(state); }

int32_t Toy::handleConnectionStateChange(int32_t state)
{
    Log_infoF("handleConnectionStateChange: %d toy:0x%p", state, static_cast<void*>(this));
    if (!connection_) {
        Log_error("No connection!");
        return -1;
    }
    if (state == Connection::Connected) {
        if (connection_->isMainAppCorrupt()) {
            Log_error("Main app is corrupt!");
            setState(MainAppCorrupt);
        } else {
            Log_info("Toy is bluetooth connected... run initialization!");
            initialize();  // the robot stays connecting until the sequence ends
        }
    } else if (isRobotState(state)) {
        if (state == Connection::Disconnected || state == Connection::Failed) abandonInitialization();
        setState(state);
    }
    return 0;
}

// The link is gone while the sequence runs: none of its steps will hear from the robot again.
// The sequence goes without judging anything (its end would fail a link already down); its
// engine switches off the heartbeat it switched on.
void Toy::abandonInitialization()
{
    if (!initStrategy_) return;
    Log_error("Link lost during initialization, sequence dropped");
    initStrategy_.reset();
}

void Toy::apiWriteCompleted(bool /*success*/)
{
    if (commandQueue_) commandQueue_->sendNext();
}

void Toy::handleAPIDataReceived(const uint8_t* bytes, std::size_t length)
{
    if (!codec_ || (bytes == nullptr && length > 0)) return;
    codec_->feed(std::vector<uint8_t>(bytes, bytes + length));
}

void Toy::shellDataReceived(const uint8_t* bytes, std::size_t length)
{
    if (bytes == nullptr) return;
    for (std::size_t i = 0; i < length; ++i) {
        shellLine_.push_back(bytes[i]);
        if (bytes[i] != kNewline) continue;
        const std::string line(shellLine_.begin(), shellLine_.end());
        shellLine_.clear();
        sendToHost("s:" + line);
    }
}

void Toy::dfuInfoDataReceived(const uint8_t* /*bytes*/, std::size_t /*length*/) {}

void Toy::sendQueuedPacket(const Packet& packet)
{
    if (!codec_ || !connection_) return;
    const std::vector<uint8_t> frame = codec_->encode(packet.flags(), packet.deviceId(), packet.commandId(),
                                                      packet.sequence(), packet.data(), packet.targetId(),
                                                      packet.sourceId());
    connection_->writeApiData(frame.data(), frame.size());
}

void Toy::resetConnectionWrites()
{
    if (connection_) connection_->clearWriteQueue();
}

void Toy::commandQueueReset() { sendToHost("b:commandqueuereset()"); }

void Toy::packetParsed(ApiProcessor& /*codec*/, const DataParsedEventArgs& parsed)
{
    if (disconnectAfterSleep_.load() && answersSleepCommand(parsed) && state_.load() != Disconnected && connection_) {
        connection_->disconnect();
    }
    Packet packet(parsed.deviceId, parsed.commandId, parsed.sequence, parsed.apiVersion, parsed.data);
    if ((parsed.flags & Packet::kFlagHasSource) != 0) packet.setSourceId(parsed.sourceId);
    ReceivedResponse.raise(*this, ReceivedResponseEventArgs{std::move(packet)});
}

bool Toy::answersSleepCommand(const DataParsedEventArgs& packet) const
{
    if (apiVersion_.load() == 1) return packet.deviceId == 0x00 && packet.commandId == 0x22;
    return packet.deviceId == 0x13 && packet.commandId == 0x01;
}

void Toy::commandFailed(ApiProcessor& /*codec*/, const APICommandFailedEventArgs& failure)
{
    CommandFailed.raise(*this, CommandFailedEventArgs{failure.deviceId, failure.commandId, failure.errorCode,
                                                      failure.sourceId});
}

void Toy::handleProtocolError(ApiProcessor& /*codec*/, const ProtocolErrorOccurredEventArgs& error)
{
    Log_errorF("handleProtocolError(%d)", static_cast<int>(error.errorCode));
}

void Toy::sendToHost(const std::string& text)
{
    if (hostMessageSink_) hostMessageSink_(*this, text);
}

}  // namespace kuldar
