/*
 * Sends one payload-free command through the shared chunked transport and judges the first data
 * byte of the answer. The base calls start once it has subscribed to the codec, then hands every
 * parsed packet to answered, which picks out the step's own by ids and sequence.
 */
#include "firmware/steps/CheckApplicationTypeStep.h"

#include "firmware/engine/FWUStatus.h"

#include <utility>

namespace firmware_updater {

// The tag is copied, not moved, into the base: the log style in the same call reads it too, and
// the order in which arguments are evaluated is unspecified.
CheckApplicationTypeStep::CheckApplicationTypeStep(std::shared_ptr<CentralManager> centralManager,
                                                   std::string peripheralName, std::string tag,
                                                   std::string apiCharacteristicUuid,
                                                   std::shared_ptr<kuldar::ApiProcessor> processor,
                                                   uint8_t expectedApplicationType, uint8_t deviceId,
                                                   uint8_t commandId, uint8_t sequence, uint8_t target, uint8_t source)
    : ChunkedApiCommandStep(std::move(centralManager), std::move(peripheralName), tag,
                            std::move(apiCharacteristicUuid), std::move(processor), deviceId, commandId, target,
                            source,
                            LogStyle{"CheckApplicationTypeStep", "FWU | CheckApplicationTypeStep | " + tag,
                                     "FWU | CheckApplicationTypeStep", "FWU | CheckApplicationTypeStep | " + tag,
                                     " | Peripheral Disconnected", true}),
      expectedApplicationType_(expectedApplicationType), sequence_(sequence)
{
    setAckIntervalAfterFailure(ackIntervalAfterFailure);
}

void CheckApplicationTypeStep::start(const std::shared_ptr<Peripheral>& peripheral)
{
    send(peripheral, deviceId(), commandId(), sequence_, {});
}

void CheckApplicationTypeStep::answered(const kuldar::DataParsedEventArgs& packet)
{
    if (packet.deviceId != deviceId() || packet.commandId != commandId() || packet.sequence != sequence_) {
        return;
    }
    info(" | API Processor | Data Parsed | 1st Response Found | " + ids(packet.deviceId, packet.commandId));
    if (!stillKnown()) {
        return;
    }
    // The verdict can be given now, so later notifications must not reach the codec.
    stopListeningForUpdates();
    // The empty test must come first, as it keeps data[0] from being read when the answer has no
    // data.
    if (packet.data.empty() || packet.data[0] != expectedApplicationType_) {
        info(" | API Processor | Data Parsed | Invalid Application");
        failure(status::unexpectedResponse);
        return;
    }
    info(" | API Processor | Data Parsed | Valid Application");
    reportSuccess();
}

}  // namespace firmware_updater
