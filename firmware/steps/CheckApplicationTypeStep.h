#pragma once

// Asks the robot, with one API command, which application it runs, and succeeds only when the
// first byte of the answer's data is the expected one; another one (or none) fails -405, fatal.
// The command, the expected value and the addressing are the strategy's: the step knows nothing
// of bootloaders. After a fatal failure the same step writes with a response every 60 bytes.
//
// Transport, other endings and codes: ChunkedApiCommandStep. An answer with another sequence
// number is not the step's: the step then ends by its time-out.
#include "firmware/steps/ChunkedApiCommandStep.h"

namespace firmware_updater {

class CheckApplicationTypeStep : public ChunkedApiCommandStep {
public:
    CheckApplicationTypeStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                             std::string tag,
                             std::string apiCharacteristicUuid, std::shared_ptr<kuldar::ApiProcessor> processor,
                             uint8_t expectedApplicationType, uint8_t deviceId, uint8_t commandId, uint8_t sequence,
                             uint8_t target, uint8_t source);

    // It stands before an image transfer: a robot in the wrong application must end the update.
    bool handlesImageData() const override { return true; }

private:
    void start(const std::shared_ptr<Peripheral>& peripheral) override;
    void answered(const kuldar::DataParsedEventArgs& packet) override;

    uint8_t expectedApplicationType_;
    uint8_t sequence_;
};

}  // namespace firmware_updater
