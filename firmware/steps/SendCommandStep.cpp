/*
 * Performs a single request and reply with a robot. perform finds the peripheral and its
 * characteristic, subscribes to the events, encodes the command and writes it. The reply returns
 * through onUpdatedCharacteristic into the codec, which raises onDataParsed for a packet or
 * onCommandFailed for an error. Success, failure and timeout all run cleanup before handing the
 * result to the base class, so later events no longer reach a finished step.
 */
#include "firmware/steps/SendCommandStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/steps/FeedCodec.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

// Asks the robot to answer, and marks the packet as a command rather than an answer.
constexpr uint8_t commandFlags = 0x0A;

}  // namespace

SendCommandStep::SendCommandStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                 std::string characteristicUuid, std::shared_ptr<kuldar::ApiProcessor> processor,
                                 uint8_t deviceId, uint8_t commandId, uint8_t sequenceNumber, Bytes data,
                                 uint8_t sourceId, uint8_t targetId)
    : Step(std::chrono::seconds(5)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), characteristicUuid_(std::move(characteristicUuid)),
      processor_(std::move(processor)), deviceId_(deviceId), commandId_(commandId), sequenceNumber_(sequenceNumber),
      data_(std::move(data)), sourceId_(sourceId), targetId_(targetId)
{
}

SendCommandStep::~SendCommandStep()
{
    // The events hold handlers bound to this object, so they must be removed before it is gone.
    unsubscribe();
}

std::string SendCommandStep::name() const
{
    return "FWU | SendCommandStep | DID: " + byteToHex(deviceId_) + " | CID: " + byteToHex(commandId_);
}

void SendCommandStep::perform()
{
    Log_info("FWU | SendCommandStep | Perform");
    Step::perform();
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        failWith(status::noPeripheral);
        return;
    }
    // Stays null when no uuid matches; otherwise the first match is taken.
    Characteristic* characteristic = nullptr;
    for (Characteristic* candidate : peripheral->getCharacteristics()) {
        if (candidate->uuid() == characteristicUuid_) {
            characteristic = candidate;
            break;
        }
    }
    if (characteristic == nullptr) {
        failWith(status::missingCharacteristic);
        return;
    }
    unsubscribe();
    // Handlers are in place before the write, so that a quick reply or a disconnection is not
    // missed.
    centralManager_->PeripheralDisconnected.subscribe(this, &SendCommandStep::onPeripheralDisconnected);
    peripheral->DidUpdateCharacteristic.subscribe(this, &SendCommandStep::onUpdatedCharacteristic);
    subscribed_ = peripheral;
    processor_->DataParsed.subscribe(this, &SendCommandStep::onDataParsed);
    processor_->APICommandFailed.subscribe(this, &SendCommandStep::onCommandFailed);
    // The codec takes the target before the source, the reverse of this class's constructor. Both
    // are plain bytes, so the compiler would not notice a swap.
    characteristic->setValue(
        processor_->encode(commandFlags, deviceId_, commandId_, sequenceNumber_, data_, targetId_, sourceId_));
    // By now the handlers are subscribed and the characteristic holds the packet, but nothing has
    // been sent; failWith removes the handlers again.
    if (peripheral->getState() != Peripheral::State::connected) {
        failWith(status::notConnected);
        return;
    }
    Log_info("FWU | SendCommandStep | Perform | Send API Command");
    peripheral->writeCharacteristic(*characteristic, true);
}

void SendCommandStep::handleTimeout()
{
    Log_info("FWU | SendCommandStep | Timeout");
    // Unsubscribes first, so that an answer arriving late cannot report success after the timeout.
    cleanup();
    Step::handleTimeout();
}

void SendCommandStep::onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        Log_info("FWU | SendCommandStep | Disconnect");
        // Disconnections of other robots are logged above but otherwise ignored.
        if (args.peripheral->getName() == peripheralName_) {
            failWith(status::noPeripheral);
        }
    });
}

// The codec may end the step while it parses: nothing of the step is touched after the feed.
void SendCommandStep::onUpdatedCharacteristic(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        Log_info("FWU | SendCommandStep | Peripheral Did Update Characteristic");
        feedCodec(processor_, args.characteristic->value());
    });
}

void SendCommandStep::onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args)
{
    runGuarded([this, &args] {
        Log_info("FWU | SendCommandStep | API Processor | Data Parsed");
        // All three values must match, so answers to other commands passing through the same codec
        // are ignored. A repeated perform uses the same sequence number, which means a late answer
        // to the earlier try also completes the new one.
        if (args.deviceId != deviceId_ || args.commandId != commandId_ || args.sequence != sequenceNumber_) {
            return;
        }
        Log_info("FWU | SendCommandStep | Success");
        cleanup();
        succeed();
    });
}

void SendCommandStep::onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args)
{
    runGuarded([this, &args] {
        Log_info("FWU | SendCommandStep | API Processor | API Error");
        // Errors are matched by device and command id alone; the sequence number plays no part
        // here.
        if (args.deviceId != deviceId_ || args.commandId != commandId_) {
            return;
        }
        Log_errorF("FWU | SendCommandStep | API Processor | API Error: %d.", args.errorCode);
        failWith(status::robotError);
    });
}

// The common ending for failures found by this class; a timeout goes through handleTimeout
// instead. Handlers are removed before fail passes the code on.
void SendCommandStep::failWith(int32_t code)
{
    Log_errorF("FWU | SendCommandStep | Failure: %d.", code);
    cleanup();
    fail(code, true);
}

void SendCommandStep::cleanup()
{
    Log_info("FWU | SendCommandStep | Cleanup");
    unsubscribe();
}

// Also run before subscribing, so that a repeated perform subscribes once.
void SendCommandStep::unsubscribe()
{
    // The exchange leaves subscribed_ empty, so a second call skips the peripheral. If the
    // peripheral no longer exists, the lock gives null and there is nothing to remove from it.
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &SendCommandStep::onUpdatedCharacteristic);
    }
    // Manager and codec are shared with the step's creator and may outlive it, so their handlers
    // are removed whether or not a peripheral was remembered.
    centralManager_->PeripheralDisconnected.unsubscribe(this, &SendCommandStep::onPeripheralDisconnected);
    processor_->DataParsed.unsubscribe(this, &SendCommandStep::onDataParsed);
    processor_->APICommandFailed.unsubscribe(this, &SendCommandStep::onCommandFailed);
}

}  // namespace firmware_updater
