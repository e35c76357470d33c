/*
 * Runs a two-stage exchange in which the answer to a query decides whether the real command is
 * sent. start sends the query, answered sorts the packets by ids and sequence number, and
 * queryAnswered either ends the step or sends the command. sequenceNumber_ is shared by both
 * stages and holds the number now awaited. After the command's answer the step succeeds directly,
 * or goes through attemptDisconnect and ends in ownRobotDisconnected.
 */
#include "firmware/steps/QVXSendCommandIfInApplicationStep.h"

#include "firmware/engine/FWUStatus.h"

#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t firmwareDevice = 0x1D;
constexpr uint8_t currentApplication = 0x15;

}  // namespace

// The label is copied rather than moved into the base, because the log texts built in the same
// call still read it.
QVXSendCommandIfInApplicationStep::QVXSendCommandIfInApplicationStep(
    std::shared_ptr<CentralManager> centralManager, std::string peripheralName, std::string label,
    std::string characteristicUuid, std::shared_ptr<kuldar::ApiProcessor> processor, uint8_t expectedApplication,
    uint8_t deviceId, uint8_t commandId, uint8_t sequenceNumber, Bytes payload, uint8_t target, uint8_t source,
    bool disconnectAfterResponse)
    : ChunkedApiCommandStep(std::move(centralManager), std::move(peripheralName), label,
                            std::move(characteristicUuid), std::move(processor), deviceId, commandId, target, source,
                            LogStyle{"QVXSendCommandIfInApplicationStep",
                                     "FWU | QVXSendCommandIfInApplicationStep | " + label,
                                     "FWU | QVXSendCommandIfInApplicationStep",
                                     "FWU | QVXSendCommandIfInApplicationStep | " + label, " | Peripheral Disconnected",
                                     true}),
      expectedApplication_(expectedApplication), sequenceNumber_(sequenceNumber), payload_(std::move(payload)),
      disconnectAfterResponse_(disconnectAfterResponse)
{
}

void QVXSendCommandIfInApplicationStep::start(const std::shared_ptr<Peripheral>& peripheral)
{
    send(peripheral, firmwareDevice, currentApplication, sequenceNumber_, {});
}

void QVXSendCommandIfInApplicationStep::answered(const kuldar::DataParsedEventArgs& packet)
{
    if (packet.deviceId == firmwareDevice && packet.commandId == currentApplication &&
        packet.sequence == sequenceNumber_) {
        info(" | API Processor | Data Parsed | 1st Response Found | " + ids(packet.deviceId, packet.commandId));
        queryAnswered(packet);
        return;
    }
    // The command's answer is matched against the number queryAnswered moved on to: after a query
    // with 7, the command's answer must carry 8.
    if (packet.deviceId == deviceId() && packet.commandId == commandId() && packet.sequence == sequenceNumber_) {
        info(" | API Processor | Data Parsed | 2nd Response Found | " + ids(packet.deviceId, packet.commandId));
        if (!stillKnown()) {
            return;
        }
        // The disconnect path relies on the disconnection event still reaching
        // ownRobotDisconnected after this call.
        stopListeningForUpdates();
        if (disconnectAfterResponse_) {
            attemptDisconnect();
        } else {
            reportSuccess();
        }
    }
}

// The command goes out with the next sequence number, so that an answer still carrying the
// query's number is never taken for the command's.
void QVXSendCommandIfInApplicationStep::queryAnswered(const kuldar::DataParsedEventArgs& packet)
{
    const auto peripheral = knownPeripheral();
    if (!peripheral) {
        failure(status::noPeripheral);
        return;
    }
    stopListeningForUpdates();
    // Must precede the read of the first byte below, which an empty answer does not have.
    if (packet.data.empty()) {
        info(" | API Processor | Data Parsed | No Application Id");
        failure(status::unexpectedResponse);
        return;
    }
    // Only the first byte is compared; further bytes in the answer are ignored.
    if (packet.data[0] != expectedApplication_) {
        info(" | API Processor | Data Parsed | Invalid Application");
        reportSuccess();
        return;
    }
    info(" | API Processor | Data Parsed | Valid Application");
    // Raised before sending, so that answered already expects the new number when the reply comes.
    // As an 8-bit value, 255 is followed by 0.
    ++sequenceNumber_;
    send(peripheral, deviceId(), commandId(), sequenceNumber_, payload_);
}

void QVXSendCommandIfInApplicationStep::attemptDisconnect()
{
    info(" | Attempting Disconnect");
    const auto peripheral = knownPeripheral();
    if (!peripheral || peripheral->getState() != Peripheral::State::connected) {
        reportSuccess();
        return;
    }
    // Set before the request, since the disconnection may be reported while the call is still
    // running and would then be handled as a lost robot.
    disconnecting_ = true;
    centralManager_->disconnectPeripheral(peripheral);
}

// The same event has two meanings: the wanted ending once disconnecting_ is set, otherwise a loss
// that the base class deals with.
void QVXSendCommandIfInApplicationStep::ownRobotDisconnected()
{
    if (disconnecting_) {
        reportSuccess();
        return;
    }
    ChunkedApiCommandStep::ownRobotDisconnected();
}

}  // namespace firmware_updater
