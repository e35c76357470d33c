#pragma once

// Asks the DFU bootloader to validate the image it received: 0x04 on the control point, and the
// answer 0x10 0x04 0x01. 5 s; failures as DfuControlPointStep.
#include "firmware/steps/DfuControlPointStep.h"

namespace firmware_updater {

class VD1WriteValidateDFUStep : public DfuControlPointStep {
public:
    VD1WriteValidateDFUStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName);

    std::string name() const override { return "VD1WriteValidateDFUStep"; }
};

}  // namespace firmware_updater
