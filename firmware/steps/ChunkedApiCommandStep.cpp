/*
 * Carries a command to the robot as a chain of events rather than a blocking call. perform finds
 * the characteristic or waits for its discovery, then calls the subclass's start; after send, the
 * confirmed notification switch sets off writeNext, and each confirmed write calls it again until
 * the pieces run out. Notifications go through the codec and come back through onDataParsed to the
 * subclass's answered. Every ending runs cleanup before it reports, so a restart begins without
 * old subscriptions.
 */
#include "firmware/steps/ChunkedApiCommandStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/steps/FeedCodec.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

// Asks the robot to answer, and marks the packet as a command rather than an answer.
constexpr uint8_t commandFlags = 0x0A;

// The platform's budget; one it cannot tell counts as the budget after a failure.
uint32_t platformAckInterval()
{
    // Only a positive interval is cast, so a negative one cannot wrap into a huge budget: -1 gives
    // 60, 200 stays 200.
    const int interval = Peripheral::writeAckInterval();
    return interval <= 0 ? ChunkedApiCommandStep::ackIntervalAfterFailure : static_cast<uint32_t>(interval);
}

}  // namespace

// The manager and the codec are used without a null test, even in the destructor, so both must be
// given. The budget is read from the platform only once, here.
ChunkedApiCommandStep::ChunkedApiCommandStep(std::shared_ptr<CentralManager> centralManager,
                                             std::string peripheralName, std::string label,
                                             std::string characteristicUuid,
                                             std::shared_ptr<kuldar::ApiProcessor> processor, uint8_t deviceId,
                                             uint8_t commandId, uint8_t target, uint8_t source, LogStyle style)
    : Step(std::chrono::seconds(30)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), label_(std::move(label)),
      characteristicUuid_(std::move(characteristicUuid)), processor_(std::move(processor)), deviceId_(deviceId),
      commandId_(commandId), target_(target), source_(source), style_(std::move(style)),
      ackInterval_(platformAckInterval())
{
}

ChunkedApiCommandStep::~ChunkedApiCommandStep()
{
    cleanup();
}

std::string ChunkedApiCommandStep::ids(uint8_t deviceId, uint8_t commandId)
{
    return "DID: " + byteToHex(deviceId) + " | CID: " + byteToHex(commandId);
}

std::string ChunkedApiCommandStep::name() const
{
    return "FWU | " + style_.className + " | " + label_ + " | " + ids(deviceId_, commandId_);
}

void ChunkedApiCommandStep::info(const std::string& text) const
{
    Log_info((style_.prefix + text).c_str());
}

void ChunkedApiCommandStep::perform()
{
    info(" | Perform");
    Step::perform();
    const auto peripheral = connectedPeripheral();
    if (!peripheral) {
        return;
    }
    // A repeated perform must not listen twice.
    unsubscribeAll();
    characteristic_ = findCharacteristic(*peripheral);
    if (characteristic_ != nullptr) {
        listenAndStart(peripheral);
        return;
    }
    if (!peripheral->getCharacteristics().empty()) {
        failure(status::missingCharacteristic);
        return;
    }
    info(" | Waiting for Characteristic Discovery");
    listenTo(peripheral);
    // The wait needs the disconnection too, or a robot lost during it would be noticed only by the
    // 30-second time-out.
    centralManager_->PeripheralDisconnected.subscribe(this, &ChunkedApiCommandStep::onPeripheralDisconnected);
    peripheral->DiscoveredCharacteristic.subscribe(this, &ChunkedApiCommandStep::onDiscoveredCharacteristic);
}

void ChunkedApiCommandStep::onDiscoveredCharacteristic(Peripheral&,
                                                       const Peripheral::DiscoveredCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.characteristic->uuid() != characteristicUuid_) {
            return;
        }
        // The event passes only a reference while start needs a shared pointer, so the peripheral
        // comes from subscribed_, which perform set before waiting.
        const auto peripheral = subscribed_.lock();
        if (!peripheral) {
            return;
        }
        peripheral->DiscoveredCharacteristic.unsubscribe(this, &ChunkedApiCommandStep::onDiscoveredCharacteristic);
        characteristic_ = args.characteristic;
        listenAndStart(peripheral);
    });
}

void ChunkedApiCommandStep::listenAndStart(const std::shared_ptr<Peripheral>& peripheral)
{
    // After a wait the disconnection is already subscribed; dropping it first keeps the handler
    // from being registered twice. The codec is subscribed before start, so that no answer to the
    // command can come too early.
    centralManager_->PeripheralDisconnected.unsubscribe(this, &ChunkedApiCommandStep::onPeripheralDisconnected);
    centralManager_->PeripheralDisconnected.subscribe(this, &ChunkedApiCommandStep::onPeripheralDisconnected);
    processor_->DataParsed.subscribe(this, &ChunkedApiCommandStep::onDataParsed);
    processor_->APICommandFailed.subscribe(this, &ChunkedApiCommandStep::onCommandFailed);
    start(peripheral);
}

// Of several characteristics with the UUID (in several services), the last one counts.
Characteristic* ChunkedApiCommandStep::findCharacteristic(const Peripheral& peripheral) const
{
    Characteristic* found = nullptr;
    for (Characteristic* candidate : peripheral.getCharacteristics()) {
        if (candidate->uuid() == characteristicUuid_) {
            found = candidate;
        }
    }
    return found;
}

void ChunkedApiCommandStep::send(const std::shared_ptr<Peripheral>& peripheral, uint8_t deviceId, uint8_t commandId,
                                 uint8_t sequence, const Bytes& payload)
{
    info(" | Send Command | " + ids(deviceId, commandId));
    Characteristic* characteristic = findCharacteristic(*peripheral);
    if (characteristic == nullptr) {
        failure(status::missingCharacteristic);
        return;
    }
    characteristic_ = characteristic;
    listenTo(peripheral);
    peripheral->DidChangeCharacteristicOptions.unsubscribe(this, &ChunkedApiCommandStep::onChangedOptions);
    peripheral->DidChangeCharacteristicOptions.subscribe(this, &ChunkedApiCommandStep::onChangedOptions);
    peripheral->setNotify(*characteristic, true);
    const Bytes packet = processor_->encode(commandFlags, deviceId, commandId, sequence, payload, target_, source_);
    pieces_ = chunkBytes(packet, pieceSize);
    pieceIndex_ = 0;
    info(" | Packet and Chunks Created | Packet Byte Count: " + std::to_string(packet.size()) +
         " | Chunk Count: " + std::to_string(pieces_.size()));
}

// Only one peripheral is remembered, so the handlers on the previous one are removed before it is
// replaced; afterwards unsubscribeAll could no longer reach them.
void ChunkedApiCommandStep::listenTo(const std::shared_ptr<Peripheral>& peripheral)
{
    const auto previous = subscribed_.lock();
    if (previous && previous != peripheral) {
        unsubscribeFrom(*previous);
    }
    subscribed_ = peripheral;
}

// Compares pointers, not UUIDs, which is why send and writeNext refresh characteristic_ after each
// lookup. The line is logged for other characteristics' events as well.
bool ChunkedApiCommandStep::concernsCharacteristic(const char* event, const Characteristic* characteristic) const
{
    info(std::string(" | Peripheral Did ") + event);
    return characteristic == characteristic_;
}

void ChunkedApiCommandStep::onChangedOptions(Peripheral& peripheral,
                                             const Peripheral::DidChangeCharacteristicOptionsEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (!concernsCharacteristic("Change Characteristic Options", args.characteristic)) {
            return;
        }
        // One confirmation starts the writing; a second one, if still subscribed, would push out
        // the next piece while a response is awaited.
        peripheral.DidChangeCharacteristicOptions.unsubscribe(this, &ChunkedApiCommandStep::onChangedOptions);
        writeNext();
    });
}

// A loop rather than a chain of calls: a long run of pieces without response leaves the stack as
// it found it.
void ChunkedApiCommandStep::writeNext()
{
    while (pieceIndex_ < pieces_.size()) {
        info(" | Write Next | Chunk Index: " + std::to_string(pieceIndex_));
        // Looked up anew for every piece, so a robot that vanished or disconnected in between ends
        // the step fatally instead of being written to.
        const auto peripheral = connectedPeripheral();
        if (!peripheral) {
            return;
        }
        Characteristic* characteristic = findCharacteristic(*peripheral);
        if (characteristic == nullptr) {
            failure(status::missingCharacteristic);
            return;
        }
        characteristic_ = characteristic;
        listenTo(peripheral);
        const bool last = pieceIndex_ + 1 == pieces_.size();
        if (last) {
            info(" | Write Next | Last Chunk");
            peripheral->DidUpdateCharacteristic.unsubscribe(this, &ChunkedApiCommandStep::onUpdatedCharacteristic);
            peripheral->DidUpdateCharacteristic.subscribe(this, &ChunkedApiCommandStep::onUpdatedCharacteristic);
        }
        // The index moves on before the write, so a confirmation raised inside the write call
        // already finds the next piece.
        const Bytes& piece = pieces_[pieceIndex_++];
        unacknowledgedBytes_ += static_cast<uint32_t>(piece.size());
        characteristic->setValue(piece);
        // With a budget of 60, a count starting at 0 and 90 bytes to send, pieces one and two
        // bring it to 20 and 40 and go without response. The third reaches 60, which is no longer
        // below the budget, so it asks for one and the count returns to 0. The fourth goes
        // without, and the fifth, of 10 bytes, asks because it is the last.
        if (unacknowledgedBytes_ < ackInterval_ && !last) {
            if (style_.namesEveryWrite) {
                info(" | Write Next | No Response");
            }
            peripheral->writeCharacteristic(*characteristic, false);
            continue;
        }
        // Without namesEveryWrite the last piece logs the used-up budget too, even when the count
        // is below it.
        info(style_.namesEveryWrite ? " | Write Next | Request Response" : " | Write Next | Buffer Size Limit Crossed");
        unacknowledgedBytes_ = 0;
        peripheral->DidWriteCharacteristic.unsubscribe(this, &ChunkedApiCommandStep::onWroteCharacteristic);
        peripheral->DidWriteCharacteristic.subscribe(this, &ChunkedApiCommandStep::onWroteCharacteristic);
        peripheral->writeCharacteristic(*characteristic, true);
        return;
    }
}

// A piece the robot did not take breaks the packet: nothing after it could make it whole. The
// robot may take the whole command again, so the group may try again.
void ChunkedApiCommandStep::onWroteCharacteristic(Peripheral& peripheral,
                                                  const Peripheral::DidWriteCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (!concernsCharacteristic("Write Characteristic", args.characteristic)) {
            return;
        }
        // Must come before writeNext, which subscribes again for the next response; done
        // afterwards it would remove that new subscription.
        peripheral.DidWriteCharacteristic.unsubscribe(this, &ChunkedApiCommandStep::onWroteCharacteristic);
        if (!args.success) {
            // failAfterCleanup writes no error line, so it is written here. The same code is fatal
            // when connectedPeripheral reports it, but not here.
            Log_errorF("%s | Failure: %d.", style_.errorPrefix.c_str(), status::notConnected);
            failAfterCleanup(status::notConnected);
            return;
        }
        // After the last piece this finds nothing left and returns; the step then stays open for
        // the answer or the time-out.
        writeNext();
    });
}

// The codec may end the step while it parses: nothing of the step is touched after the feed.
void ChunkedApiCommandStep::onUpdatedCharacteristic(Peripheral&,
                                                    const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        if (!concernsCharacteristic("Update Characteristic", args.characteristic)) {
            return;
        }
        feedCodec(processor_, args.characteristic->value());
    });
}

void ChunkedApiCommandStep::onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args)
{
    runGuarded([this, &args] {
        info(" | API Processor | Data Parsed | " + ids(args.deviceId, args.commandId));
        // Packets are passed on unfiltered: answered must compare ids and sequence itself.
        answered(args);
    });
}

void ChunkedApiCommandStep::onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args)
{
    runGuarded([this, &args] {
        info(" | API Processor | API Error | " + ids(args.deviceId, args.commandId));
        // The sequence is not compared, so an error for the same two ids ends the step whatever
        // its number. The robot's own code is only logged; the step fails with robotError.
        if (args.deviceId != deviceId_ || args.commandId != commandId_) {
            return;
        }
        Log_errorF("%s | API Processor | API Error: %d.", style_.errorPrefix.c_str(), args.errorCode);
        failAfterCleanup(status::robotError);
    });
}

void ChunkedApiCommandStep::onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        // The manager reports other robots' disconnections too, and the line is logged for them as
        // well; only the name decides whether the step ends.
        info(style_.disconnectLine);
        if (args.peripheral->getName() == peripheralName_) {
            ownRobotDisconnected();
        }
    });
}

void ChunkedApiCommandStep::ownRobotDisconnected()
{
    failAfterCleanup(status::disconnected);
}

void ChunkedApiCommandStep::handleTimeout()
{
    Log_info((style_.timeoutPrefix + " | Timeout").c_str());
    failAfterCleanup(status::timedOut);
}

// subscribed_ is kept, so cleanup can still remove the other handlers; the disconnection and codec
// subscriptions also stay.
void ChunkedApiCommandStep::stopListeningForUpdates()
{
    if (const auto peripheral = subscribed_.lock()) {
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &ChunkedApiCommandStep::onUpdatedCharacteristic);
    }
}

// On null the step has already failed, so callers just return; failing again would report twice.
std::shared_ptr<Peripheral> ChunkedApiCommandStep::connectedPeripheral()
{
    auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        failure(status::noPeripheral);
        return nullptr;
    }
    if (peripheral->getState() != Peripheral::State::connected) {
        failure(status::notConnected);
        return nullptr;
    }
    return peripheral;
}

std::shared_ptr<Peripheral> ChunkedApiCommandStep::knownPeripheral() const
{
    return centralManager_->findPeripheralByName(peripheralName_);
}

// Asks only whether the name is known, not whether the robot is connected.
bool ChunkedApiCommandStep::stillKnown()
{
    if (knownPeripheral()) {
        return true;
    }
    failure(status::noPeripheral);
    return false;
}

void ChunkedApiCommandStep::reportSuccess()
{
    info(" | Success");
    // Unsubscribes before reporting: if the report starts the step again, a later cleanup would
    // remove its new subscriptions.
    cleanup();
    succeed();
}

void ChunkedApiCommandStep::failure(int32_t code)
{
    Log_errorF("%s | Failure: %d.", style_.errorPrefix.c_str(), code);
    // The new budget is in place before fail reports, so a perform started from there already uses
    // it. Without a set value the old budget stays.
    if (ackIntervalAfterFailure_) {
        ackInterval_ = *ackIntervalAfterFailure_;
    }
    cleanup();
    fail(code, true);
}

void ChunkedApiCommandStep::failAfterCleanup(int32_t code)
{
    cleanup();
    fail(code, false);
}

void ChunkedApiCommandStep::cleanup()
{
    info(" | Cleanup");
    unsubscribeAll();
}

void ChunkedApiCommandStep::unsubscribeAll()
{
    // The exchange empties subscribed_, so a second call, such as the destructor's after an
    // ending, skips the peripheral. One that no longer exists locks to null.
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        unsubscribeFrom(*peripheral);
    }
    centralManager_->PeripheralDisconnected.unsubscribe(this, &ChunkedApiCommandStep::onPeripheralDisconnected);
    processor_->DataParsed.unsubscribe(this, &ChunkedApiCommandStep::onDataParsed);
    processor_->APICommandFailed.unsubscribe(this, &ChunkedApiCommandStep::onCommandFailed);
}

void ChunkedApiCommandStep::unsubscribeFrom(Peripheral& peripheral)
{
    peripheral.DiscoveredCharacteristic.unsubscribe(this, &ChunkedApiCommandStep::onDiscoveredCharacteristic);
    peripheral.DidUpdateCharacteristic.unsubscribe(this, &ChunkedApiCommandStep::onUpdatedCharacteristic);
    peripheral.DidChangeCharacteristicOptions.unsubscribe(this, &ChunkedApiCommandStep::onChangedOptions);
    peripheral.DidWriteCharacteristic.unsubscribe(this, &ChunkedApiCommandStep::onWroteCharacteristic);
}

}  // namespace firmware_updater
