/*
 * Carries one encoded page command to the robot and brings the robot's reply back to a subclass.
 * setPacket must come first; writeNext then sends pieces until one needs confirming, and
 * onWroteCharacteristic calls it again once that piece is confirmed. Replies take another path:
 * onUpdatedCharacteristic feeds the codec, whose events reach answered or refused while
 * listenForAnswers is in force. The weak pointer subscribed_ records which peripheral holds the
 * handlers, so that cleanup can remove them before the step reports its result.
 */
#include "firmware/steps/PageWriteStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/steps/FeedCodec.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

PageWriteStep::PageWriteStep(std::chrono::seconds timeout, std::shared_ptr<CentralManager> centralManager,
                             std::shared_ptr<kuldar::ApiProcessor> processor, std::string peripheralName,
                             std::string commandUuid, std::string responseUuid, uint32_t ackInterval)
    : Step(timeout), centralManager_(std::move(centralManager)), processor_(std::move(processor)),
      peripheralName_(std::move(peripheralName)), commandUuid_(std::move(commandUuid)),
      responseUuid_(std::move(responseUuid)), ackInterval_(ackInterval)
{
}

PageWriteStep::~PageWriteStep()
{
    // While this destructor runs, the virtual unsubscribeFrom resolves to this class's version, so
    // a subclass must remove handlers of its own in its own destructor.
    cleanup();
}

void PageWriteStep::setPacket(const Bytes& packet)
{
    // A 50-byte packet becomes pieces of 20, 20 and 10 bytes. Index and byte count restart with
    // it, so a repeated page begins at its first piece.
    pieces_ = chunkBytes(packet, pieceSize);
    pieceIndex_ = 0;
    bytesSinceAck_ = 0;
}

// A loop rather than a chain of calls: a long run of pieces without response leaves the stack as
// it found it.
void PageWriteStep::writeNext()
{
    for (;;) {
        // Looked up again for each piece, because the robot may vanish or disconnect between two
        // writes.
        const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
        if (!peripheral || peripheral->getState() != Peripheral::State::connected) {
            failure(status::noPeripheral);
            return;
        }
        // Adding to the index, rather than subtracting from the size, keeps an empty list from
        // wrapping around. The hook runs before the write, while the robot cannot yet have the
        // whole page.
        if (pieceIndex_ + 1 == pieces_.size()) {
            beforeLastPiece(peripheral);
        }
        // Also reached when the last piece was itself written with response and its confirmation
        // called this method again.
        if (pieceIndex_ >= pieces_.size()) {
            return;  // the answer comes as a notification
        }
        Characteristic* command = peripheral->findCharacteristic(commandUuid_);
        if (command == nullptr) {
            failure(status::missingCharacteristic);
            return;
        }
        // The index moves on before the write, so the confirmation handler resumes with the
        // following piece.
        const Bytes& piece = pieces_[pieceIndex_++];
        bytesSinceAck_ += static_cast<uint32_t>(piece.size());
        command->setValue(piece);
        // With a budget of 60, pieces of 20 bytes bring the count to 20 and 40 without response;
        // the third reaches 60 and asks for one. A budget of 0 confirms each piece.
        if (bytesSinceAck_ < ackInterval_) {
            peripheral->writeCharacteristic(*command, false);
            continue;
        }
        // Count and handler are ready before the write, since its confirmation leads back into
        // this method. Unsubscribing first leaves a single handler.
        bytesSinceAck_ = 0;
        Peripheral& listened = listenTo(peripheral);
        listened.DidWriteCharacteristic.unsubscribe(this, &PageWriteStep::onWroteCharacteristic);
        listened.DidWriteCharacteristic.subscribe(this, &PageWriteStep::onWroteCharacteristic);
        listened.writeCharacteristic(*command, true);
        return;
    }
}

// A piece the robot did not take breaks the page: nothing after it could make it whole.
void PageWriteStep::onWroteCharacteristic(Peripheral& peripheral, const Peripheral::DidWriteCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != commandUuid_) {
            return;
        }
        // Removed before writeNext, which may subscribe the handler again for a later piece;
        // removing it afterwards would lose that confirmation.
        peripheral.DidWriteCharacteristic.unsubscribe(this, &PageWriteStep::onWroteCharacteristic);
        if (!args.success) {
            Log_errorF("FWU %s: a piece of the page was refused.", name().c_str());
            failure(status::notConnected);
            return;
        }
        writeNext();
    });
}

void PageWriteStep::listenForDisconnection()
{
    centralManager_->PeripheralDisconnected.unsubscribe(this, &PageWriteStep::onPeripheralDisconnected);
    centralManager_->PeripheralDisconnected.subscribe(this, &PageWriteStep::onPeripheralDisconnected);
}

void PageWriteStep::onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        // The manager reports other robots too, so the name decides whether this loss concerns the
        // step.
        if (args.peripheral->getName() == peripheralName_) {
            failure(status::notConnected);
        }
    });
}

void PageWriteStep::listenForAnswers(const std::shared_ptr<Peripheral>& peripheral)
{
    // Clears the codec handlers of an earlier call, so that one packet is not answered twice.
    stopListeningForAnswers();
    Peripheral& listened = listenTo(peripheral);
    listened.DidUpdateCharacteristic.unsubscribe(this, &PageWriteStep::onUpdatedCharacteristic);
    listened.DidUpdateCharacteristic.subscribe(this, &PageWriteStep::onUpdatedCharacteristic);
    processor_->DataParsed.subscribe(this, &PageWriteStep::onDataParsed);
    processor_->APICommandFailed.subscribe(this, &PageWriteStep::onCommandFailed);
}

void PageWriteStep::stopListeningForAnswers()
{
    processor_->DataParsed.unsubscribe(this, &PageWriteStep::onDataParsed);
    processor_->APICommandFailed.unsubscribe(this, &PageWriteStep::onCommandFailed);
}

void PageWriteStep::onUpdatedCharacteristic(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.characteristic->uuid() != responseUuid_) {
            return;
        }
        feedCodec(processor_, args.characteristic->value());
    });
}

void PageWriteStep::onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args)
{
    runGuarded([this, &args] { answered(args); });
}

void PageWriteStep::onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args)
{
    runGuarded([this, &args] { refused(args); });
}

// The pointer must not be null. The reference returned lasts only as long as the caller's shared
// pointer, since the step itself keeps a weak one.
Peripheral& PageWriteStep::listenTo(const std::shared_ptr<Peripheral>& peripheral)
{
    const auto previous = subscribed_.lock();
    if (previous != peripheral) {
        if (previous) {
            unsubscribeFrom(*previous);
        }
        subscribed_ = peripheral;
    }
    return *peripheral;
}

void PageWriteStep::pageTaken()
{
    stopListeningForAnswers();
    if (!centralManager_->findPeripheralByName(peripheralName_)) {
        failure(status::noPeripheral);
        return;
    }
    cleanup();
    succeed();
}

void PageWriteStep::failure(int32_t code, bool fatal)
{
    // Set before fail, so a retry already confirms after every third full piece.
    ackInterval_ = ackIntervalAfterFailure;
    Log_errorF("FWU %s failed: %d", name().c_str(), code);
    cleanup();
    fail(code, fatal);
}

void PageWriteStep::unsubscribeFrom(Peripheral& peripheral)
{
    peripheral.DidWriteCharacteristic.unsubscribe(this, &PageWriteStep::onWroteCharacteristic);
    peripheral.DidUpdateCharacteristic.unsubscribe(this, &PageWriteStep::onUpdatedCharacteristic);
}

void PageWriteStep::cleanup()
{
    // Emptying subscribed_ makes a second call skip this part; a peripheral already destroyed
    // locks to null and is skipped too.
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        unsubscribeFrom(*peripheral);
    }
    centralManager_->PeripheralDisconnected.unsubscribe(this, &PageWriteStep::onPeripheralDisconnected);
    stopListeningForAnswers();
}

}  // namespace firmware_updater
