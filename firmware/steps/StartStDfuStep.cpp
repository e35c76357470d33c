/*
 * Sends one encoded command to a robot and turns what comes back into a single result. Values
 * arriving on the characteristic go to the codec through feedCodec, and the codec's events decide
 * whether the step succeeds, sends again, goes on waiting or fails. The packet is built once in
 * perform and kept in packet_, so that sendPacket can repeat it unchanged. Answers and failures
 * both pass through cleanup before the result is reported, which leaves no handler behind on the
 * shared manager and codec.
 */
#include "firmware/steps/StartStDfuStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/steps/FeedCodec.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t firmwareDevice = 0x1D;
constexpr uint8_t waitingForUpdate = 0x0E;
constexpr uint8_t busy = 8;
constexpr uint8_t commandFlags = 0x0A;
constexpr uint8_t anyNode = 0xFF;

}  // namespace

StartStDfuStep::StartStDfuStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                               std::string characteristicUuid, std::shared_ptr<kuldar::ApiProcessor> processor,
                               uint8_t deviceId, uint8_t commandId, uint8_t /*sequenceNumber*/, Bytes payload)
    : Step(std::chrono::seconds(60)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), characteristicUuid_(std::move(characteristicUuid)),
      processor_(std::move(processor)), deviceId_(deviceId), commandId_(commandId), payload_(std::move(payload))
{
}

// The manager, the codec and the peripheral are shared and may outlive the step, so a handler left
// subscribed would be called on a destroyed object.
StartStDfuStep::~StartStDfuStep()
{
    cleanup();
}

std::string StartStDfuStep::name() const
{
    return "Start ST DFU Step";
}

void StartStDfuStep::perform()
{
    Step::perform();
    // Drops the subscriptions of an earlier perform, so that a repeated one does not add a second
    // set.
    cleanup();
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        failure(status::noPeripheral);
        return;
    }
    if (peripheral->findCharacteristic(characteristicUuid_) == nullptr) {
        failure(status::notConnected);
        return;
    }
    centralManager_->PeripheralDisconnected.subscribe(this, &StartStDfuStep::onPeripheralDisconnected);
    // The cast keeps the low eight bits: a counter at 257 would give sequence 1.
    const auto sequence = static_cast<uint8_t>(nextSequenceNumber());
    packet_ = processor_->encode(commandFlags, deviceId_, commandId_, sequence, payload_, anyNode, anyNode);
    peripheral->DidUpdateCharacteristic.subscribe(this, &StartStDfuStep::onUpdatedCharacteristic);
    subscribed_ = peripheral;
    // Every handler is in place before the first write, so an answer given during the write is not
    // missed.
    processor_->DataParsed.subscribe(this, &StartStDfuStep::onDataParsed);
    processor_->APICommandFailed.subscribe(this, &StartStDfuStep::onCommandFailed);
    sendPacket();
}

void StartStDfuStep::sendPacket()
{
    // Looked up afresh on each send: a resend can come long after perform, when the robot may be
    // gone or its link down.
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    Characteristic* characteristic = peripheral ? peripheral->findCharacteristic(characteristicUuid_) : nullptr;
    if (characteristic == nullptr || peripheral->getState() != Peripheral::State::connected) {
        failure(status::notConnected);
        return;
    }
    characteristic->setValue(packet_);
    peripheral->writeCharacteristic(*characteristic, true);
}

void StartStDfuStep::onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.peripheral->getName() == peripheralName_) {
            failure(status::noPeripheral);
        }
    });
}

void StartStDfuStep::onUpdatedCharacteristic(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.characteristic->uuid() != characteristicUuid_) {
            return;
        }
        // Nothing is decided here. The bytes only feed the codec, whose events lead on to
        // onDataParsed or onCommandFailed.
        feedCodec(processor_, args.characteristic->value());
    });
}

// Any sequence number will do: a resent packet keeps the first one's.
void StartStDfuStep::onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args)
{
    runGuarded([this, &args] {
        // Checked before the waiting message, so a step built with the ids 0x1D/0x0E would finish
        // on that message instead of sending again.
        if (args.deviceId == deviceId_ && args.commandId == commandId_) {
            cleanup();
            succeed();
            return;
        }
        // No busy answer has to come first: each such message sends the packet again for as long
        // as the step is subscribed.
        if (args.deviceId == firmwareDevice && args.commandId == waitingForUpdate) {
            Log_info("Got waiting async. Trying to start DFU.");
            sendPacket();
        }
    });
}

// Only a refusal of this step's own command counts; busy is not a refusal.
void StartStDfuStep::onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.deviceId != deviceId_ || args.commandId != commandId_) {
            return;
        }
        // All subscriptions stay, so the step can still be ended by its answer, a disconnection,
        // another error or the time-out.
        if (args.errorCode == busy) {
            Log_info("FW is busy. Wait for update async.");
            return;
        }
        Log_errorF("FWU Start ST DFU Step: the robot refused the start with %d.", args.errorCode);
        failure(status::robotError);
    });
}

void StartStDfuStep::handleTimeout()
{
    failure(status::timedOut);
}

// Cleans up before reporting, so that no late event reaches the step once its owner has heard of
// the failure.
void StartStDfuStep::failure(int32_t code)
{
    cleanup();
    fail(code, true);
}

void StartStDfuStep::cleanup()
{
    // The exchange empties subscribed_, so a second cleanup skips the peripheral, and lock gives
    // null for one already destroyed. The other three are unsubscribed unconditionally, even
    // before the first subscription, so removing an absent handler has to be harmless.
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &StartStDfuStep::onUpdatedCharacteristic);
    }
    centralManager_->PeripheralDisconnected.unsubscribe(this, &StartStDfuStep::onPeripheralDisconnected);
    processor_->DataParsed.unsubscribe(this, &StartStDfuStep::onDataParsed);
    processor_->APICommandFailed.unsubscribe(this, &StartStDfuStep::onCommandFailed);
}

}  // namespace firmware_updater
