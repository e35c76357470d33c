/*
 * Sends one command and finishes when the answer, and optionally an asynchronous message, has
 * arrived. start sends the command, and answered sorts incoming packets into the direct answer or
 * the message, which it hands to asyncArrived. The flags responseReceived_ and asyncReceived_ let
 * either arrive first: whichever comes second reports success.
 */
#include "firmware/steps/QVXSendCommandStep.h"

#include "firmware/engine/FWUStatus.h"

#include <utility>

namespace firmware_updater {

namespace {

// The sequence number of the robot's asynchronous messages.
constexpr uint8_t asyncSequence = 0xFF;

}  // namespace

// The asynchronous ids and expected data have an effect only when waitForAsync is true. The label
// is copied because the log text built in the same call needs it as well.
QVXSendCommandStep::QVXSendCommandStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                       std::string label, std::string characteristicUuid,
                                       std::shared_ptr<kuldar::ApiProcessor> processor, uint8_t deviceId,
                                       uint8_t commandId, uint8_t sequenceNumber, Bytes payload, uint8_t target,
                                       uint8_t source, bool waitForAsync, uint8_t asyncDeviceId,
                                       uint8_t asyncCommandId, Bytes expectedAsyncData)
    : ChunkedApiCommandStep(std::move(centralManager), std::move(peripheralName), label,
                            std::move(characteristicUuid), std::move(processor), deviceId, commandId, target, source,
                            LogStyle{"QVXSendCommandStep", "FWU | QVXSendCommandStep", "FWU | QVXSendCommandStep",
                                     "FWU | QVXSendCommandStep | " + label, " | Disconnect", false}),
      sequenceNumber_(sequenceNumber), payload_(std::move(payload)), waitForAsync_(waitForAsync),
      asyncDeviceId_(asyncDeviceId), asyncCommandId_(asyncCommandId), expectedAsyncData_(std::move(expectedAsyncData))
{
}

void QVXSendCommandStep::start(const std::shared_ptr<Peripheral>& peripheral)
{
    send(peripheral, deviceId(), commandId(), sequenceNumber_, payload_);
}

void QVXSendCommandStep::answered(const kuldar::DataParsedEventArgs& packet)
{
    const bool response =
        packet.deviceId == deviceId() && packet.commandId == commandId() && packet.sequence == sequenceNumber_;
    if (response) {
        info(" | API Processor | Data Parsed | Response Found | " + ids(packet.deviceId, packet.commandId));
        // Without a message to wait for, the answer alone completes the step, provided the robot
        // is still known.
        if (!waitForAsync_) {
            if (stillKnown()) {
                reportSuccess();
            }
            return;
        }
        info(" | API Processor | Data Parsed | Waiting for Async | " + ids(asyncDeviceId_, asyncCommandId_));
        responseReceived_ = true;
        // True when the message overtook the answer; otherwise asyncArrived reports success later.
        if (asyncReceived_) {
            reportSuccess();
        }
        return;
    }
    // Checked after the answer, so a packet that fits both descriptions counts as the answer
    // alone.
    const bool async = waitForAsync_ && packet.deviceId == asyncDeviceId_ && packet.commandId == asyncCommandId_ &&
                       packet.sequence == asyncSequence;
    if (async) {
        asyncArrived(packet);
    }
}

void QVXSendCommandStep::asyncArrived(const kuldar::DataParsedEventArgs& packet)
{
    info(" | API Processor | Data Parsed | Async Found | " + ids(packet.deviceId, packet.commandId));
    if (!stillKnown()) {
        return;
    }
    // Empty expected data accepts whatever the message carries. Otherwise a mismatch ends the step
    // in failure, even if the answer has already arrived.
    if (!expectedAsyncData_.empty() && !bytesEqual(expectedAsyncData_, packet.data)) {
        info(" | API Processor | Data Parsed | Unexpected Data | Received: " + bytesToHex(packet.data) +
             " | Expected: " + bytesToHex(expectedAsyncData_));
        failure(status::unexpectedResponse);
        return;
    }
    // Recorded only after the data check, so an unexpected message can never complete the step
    // when the answer follows.
    asyncReceived_ = true;
    if (responseReceived_) {
        reportSuccess();
    }
}

}  // namespace firmware_updater
