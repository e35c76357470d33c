/*
 * Cuts the bytes into a plan of pieces at construction and plays that plan through on each
 * perform(). sendPieces() writes until a piece has to be confirmed and then returns;
 * onWroteCharacteristic() resumes the transfer by calling it again, with pieceIndex_ holding the
 * position in between. The step's own endings go through reportSuccess() or failWith(), which drop
 * both subscriptions before they tell the base class.
 */
#include "firmware/steps/WriteCharacteristicStep.h"

#include "firmware/engine/FWUStatus.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

// The acknowledgement interval is read from the platform here, once, so a repeated perform() sends
// the same pieces with the same response flags.
WriteCharacteristicStep::WriteCharacteristicStep(std::shared_ptr<CentralManager> centralManager,
                                                 std::string peripheralName, std::string characteristicUuid,
                                                 const Bytes& bytes, bool skipWriteConfirmation, bool withoutResponse,
                                                 std::chrono::seconds timeout, bool carriesImageData)
    : Step(timeout), centralManager_(std::move(centralManager)), peripheralName_(std::move(peripheralName)),
      characteristicUuid_(std::move(characteristicUuid)),
      writePlan_(buildWritePlan(bytes, Peripheral::writeAckInterval(), withoutResponse)),
      skipWriteConfirmation_(skipWriteConfirmation), carriesImageData_(carriesImageData)
{
}

WriteCharacteristicStep::~WriteCharacteristicStep()
{
    cleanup();
}

std::string WriteCharacteristicStep::name() const
{
    return "WriteCharacteristicStep(" + peripheralName_ + ", " + characteristicUuid_ + ")";
}

// With 130 bytes and an interval of 60 there are six pieces of 20 bytes and one of 10. The third
// and the sixth bring the count to 60 and ask for a response, and so does the seventh, as the
// last.
std::vector<WriteCharacteristicStep::WritePiece> WriteCharacteristicStep::buildWritePlan(const Bytes& bytes,
                                                                                         int ackInterval,
                                                                                         bool withoutResponse)
{
    // Only a negative interval is replaced. An interval of 0 stays, and since any count reaches
    // it, every piece then asks for a response.
    const std::size_t interval = static_cast<std::size_t>(ackInterval < 0 ? fallbackAckInterval : ackInterval);
    const std::vector<Bytes> pieces = chunkBytes(bytes, pieceSize);
    std::vector<WritePiece> plan;
    plan.reserve(pieces.size());
    std::size_t accumulated = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        accumulated += pieces[i].size();
        bool withResponse = i + 1 == pieces.size();
        // Tested after the piece is counted, so an interval that is no multiple of 20 is overshot:
        // with 50 the count goes 20, 40, 60 and the third piece asks. The 10 bytes too many are
        // not carried over, as the count restarts at 0.
        if (accumulated >= interval) {
            withResponse = true;
            accumulated = 0;
        }
        // withoutResponse overrules both reasons for a response, the used-up interval and the last
        // piece.
        plan.push_back({pieces[i], withResponse && !withoutResponse});
    }
    return plan;
}

void WriteCharacteristicStep::perform()
{
    // One before the first piece, because sendPieces() advances the index before it uses it. Both
    // fields are reset here so that a repeated perform() starts from the beginning.
    pieceIndex_ = -1;
    stopped_ = false;
    Step::perform();
    // No bytes, no plan: there is nothing to send and nothing that could be confirmed.
    if (writePlan_.empty()) {
        // sendPieces() relies on this check: it reads a piece before it tests for the end of the
        // plan.
        failWith(status::unexpectedResponse);
        return;
    }
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral || peripheral->getState() != Peripheral::State::connected) {
        failWith(status::noPeripheral);
        return;
    }
    if (peripheral->findCharacteristic(characteristicUuid_) == nullptr) {
        failWith(status::missingCharacteristic);
        return;
    }
    cleanup();
    centralManager_->PeripheralDisconnected.subscribe(this, &WriteCharacteristicStep::onPeripheralDisconnected);
    sendPieces();
}

void WriteCharacteristicStep::handleTimeout()
{
    // Set before the failure is reported, so that sendPieces() takes no further piece.
    stopped_ = true;
    failWith(status::timedOut);
}

// A loop rather than a chain of calls: a long run of pieces without response leaves the stack as
// it found it. The characteristic is looked up for every piece, as the robot's record may have
// been renewed.
void WriteCharacteristicStep::sendPieces()
{
    while (!stopped_) {
        // Advanced on entry, so a call made after a confirmation goes on with the piece behind the
        // confirmed one. The index stays inside the plan because neither this loop nor
        // onWroteCharacteristic() continues after the last piece.
        ++pieceIndex_;
        const WritePiece& piece = writePlan_[static_cast<std::size_t>(pieceIndex_)];
        const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
        if (!peripheral) {
            failWith(status::noPeripheral);
            return;
        }
        if (peripheral->getState() != Peripheral::State::connected) {
            failWith(status::notConnected);
            return;
        }
        Characteristic* characteristic = peripheral->findCharacteristic(characteristicUuid_);
        if (characteristic == nullptr) {
            failWith(status::missingCharacteristic);
            return;
        }
        // The write call is given no bytes of its own, so the piece has to be placed in the
        // characteristic first.
        characteristic->setValue(piece.bytes);
        if (piece.withResponse && !skipWriteConfirmation_) {
            // Subscribed before writing, so that no confirmation can come first.
            peripheral->DidWriteCharacteristic.subscribe(this, &WriteCharacteristicStep::onWroteCharacteristic);
            // Remembered so that unsubscribeFromWrites() reaches the very object subscribed to,
            // even if a later lookup by name returns another.
            subscribed_ = peripheral;
            peripheral->writeCharacteristic(*characteristic, true);
            return;
        }
        // Reached by pieces without response and, when confirmations are skipped, also by those
        // with one; the loop then moves on without waiting.
        peripheral->writeCharacteristic(*characteristic, piece.withResponse);
        if (isLastPiece()) {
            reportSuccess();
            return;
        }
    }
}

bool WriteCharacteristicStep::isLastPiece() const
{
    return static_cast<std::size_t>(pieceIndex_) + 1 == writePlan_.size();
}

void WriteCharacteristicStep::onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.peripheral->getName() == peripheralName_) {
            failWith(status::noPeripheral);
        }
    });
}

// A refused write is not a confirmation: the robot did not take the bytes.
void WriteCharacteristicStep::onWroteCharacteristic(Peripheral&,
                                                    const Peripheral::DidWriteCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        // Confirmations of writes to other characteristics are passed over, and the step keeps
        // waiting.
        if (args.characteristic->uuid() != characteristicUuid_) {
            return;
        }
        // Dropped before going on, as sendPieces() subscribes anew for the next piece that has to
        // be confirmed.
        unsubscribeFromWrites();
        if (!args.success) {
            failWith(status::notConnected, false);
            return;
        }
        if (isLastPiece()) {
            reportSuccess();
            return;
        }
        sendPieces();
    });
}

void WriteCharacteristicStep::reportSuccess()
{
    cleanup();
    succeed();
}

void WriteCharacteristicStep::failWith(int32_t code, bool fatal)
{
    Log_errorF("FWU WriteCharacteristicStep(%s, %s) failed: %d", peripheralName_.c_str(), characteristicUuid_.c_str(),
               code);
    cleanup();
    fail(code, fatal);
}

void WriteCharacteristicStep::unsubscribeFromWrites()
{
    // The exchange empties subscribed_, so a second call does nothing. If the peripheral no longer
    // exists, lock() gives null and there is nothing left to unsubscribe from.
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DidWriteCharacteristic.unsubscribe(this, &WriteCharacteristicStep::onWroteCharacteristic);
    }
}

// Also run before subscribing, so that a repeated perform subscribes once.
void WriteCharacteristicStep::cleanup()
{
    unsubscribeFromWrites();
    centralManager_->PeripheralDisconnected.unsubscribe(this, &WriteCharacteristicStep::onPeripheralDisconnected);
}

}  // namespace firmware_updater
