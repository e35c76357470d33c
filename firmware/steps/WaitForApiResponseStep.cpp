/*
 * Matches packets pushed by the robot against fixed ids and a sequence number. A characteristic
 * update goes from onUpdatedCharacteristic into the codec, whose DataParsed event brings the
 * decoded packet to onDataParsed, where a match ends the step. Both subscriptions are made in
 * perform and removed together by unsubscribe, which runs before subscribing, on a match, on
 * time-out and in the destructor.
 */
#include "firmware/steps/WaitForApiResponseStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/steps/FeedCodec.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

// The processor must not be null: even a step that was never performed dereferences it when the
// destructor unsubscribes.
WaitForApiResponseStep::WaitForApiResponseStep(std::shared_ptr<CentralManager> centralManager,
                                               std::string peripheralName, std::string characteristicUuid,
                                               uint8_t deviceId, uint8_t commandId, uint8_t sequenceNumber,
                                               std::shared_ptr<kuldar::ApiProcessor> processor, Bytes expectedData,
                                               std::chrono::seconds timeout)
    : Step(timeout), centralManager_(std::move(centralManager)), peripheralName_(std::move(peripheralName)),
      characteristicUuid_(std::move(characteristicUuid)), deviceId_(deviceId), commandId_(commandId),
      sequenceNumber_(sequenceNumber), processor_(std::move(processor)), expectedData_(std::move(expectedData))
{
}

WaitForApiResponseStep::~WaitForApiResponseStep()
{
    unsubscribe();
}

std::string WaitForApiResponseStep::name() const
{
    return "FWU | WaitForApiResponseStep | DID: " + byteToHex(deviceId_) + " | CID: " + byteToHex(commandId_);
}

void WaitForApiResponseStep::perform()
{
    Log_info("FWU | WaitForApiResponseStep | Perform");
    Step::perform();
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        fail(status::noPeripheral, true);
        return;
    }
    // The step neither waits for discovery nor switches notifications on, so both have to be done
    // before it is performed.
    if (peripheral->findCharacteristic(characteristicUuid_) == nullptr) {
        fail(status::notConnected, true);
        return;
    }
    // Clears what an earlier run left behind, so that performing again does not keep a handler on
    // a previous peripheral.
    unsubscribe();
    peripheral->DidUpdateCharacteristic.subscribe(this, &WaitForApiResponseStep::onUpdatedCharacteristic);
    subscribed_ = peripheral;
    processor_->DataParsed.subscribe(this, &WaitForApiResponseStep::onDataParsed);
    // Put together here: the formatting log call stops at 255 characters.
    const std::string waitingFor = "Start waiting for API: (DID = 0x" + byteToHex(deviceId_) + ", CID = 0x" +
                                   byteToHex(commandId_) + ", SEQ = 0x" + byteToHex(sequenceNumber_) +
                                   ", DATA = 0x<" + bytesToHex(expectedData_) + ">)";
    Log_info(waitingFor.c_str());
}

void WaitForApiResponseStep::handleTimeout()
{
    Log_info("FWU | WaitForApiResponseStep | Timeout");
    cleanup();
    Step::handleTimeout();
}

void WaitForApiResponseStep::onUpdatedCharacteristic(Peripheral&,
                                                     const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        // The event covers the peripheral's other characteristics too, and their bytes must not be
        // mixed into the codec's input.
        if (args.characteristic->uuid() != characteristicUuid_) {
            return;
        }
        feedCodec(processor_, args.characteristic->value());
    });
}

void WaitForApiResponseStep::onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args)
{
    runGuarded([this, &args] {
        // All three have to match: while 0x1D/0x0C with sequence 5 is awaited, the same command
        // with sequence 6 is passed over and the wait goes on.
        if (args.deviceId != deviceId_ || args.commandId != commandId_ || args.sequence != sequenceNumber_) {
            return;
        }
        // Comes before the data check, so the first packet with the right ids decides the outcome
        // and a later one cannot change it.
        cleanup();
        // Empty expected data accepts whatever the packet carries.
        if (!expectedData_.empty() && !bytesEqual(args.data, expectedData_)) {
            const std::string mismatch = "Received data, but it wasn't what we were expecting. Got: " +
                                         bytesToHex(args.data) + " expected: " + bytesToHex(expectedData_);
            Log_info(mismatch.c_str());
            fail(status::unexpectedResponse, true);
            return;
        }
        succeed();
    });
}

void WaitForApiResponseStep::cleanup()
{
    Log_info("FWU | WaitForApiResponseStep | Cleanup");
    unsubscribe();
}

// Can run repeatedly: the exchange empties subscribed_, so a second call skips the peripheral, as
// does a call after the peripheral is gone.
void WaitForApiResponseStep::unsubscribe()
{
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &WaitForApiResponseStep::onUpdatedCharacteristic);
    }
    processor_->DataParsed.unsubscribe(this, &WaitForApiResponseStep::onDataParsed);
}

}  // namespace firmware_updater
