#pragma once

// Opens the DFU transfer of an application image: the start request (0x01, application image
// 0x04) on the control point, the image sizes on the packet characteristic (soft device and
// bootloader 0, then the application's length, each 4 bytes least significant first), and the
// answer 0x10 0x01 0x01. The image itself follows in later steps. 20 s; failures as
// DfuControlPointStep.
#include "firmware/steps/DfuControlPointStep.h"

#include <cstdint>

namespace firmware_updater {

class VD1WriteStartDFUStep : public DfuControlPointStep {
public:
    VD1WriteStartDFUStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                         uint32_t imageSize);

    std::string name() const override { return "VD1WriteStartDFUStep"; }

    static Bytes imageSizes(uint32_t imageSize);
};

}  // namespace firmware_updater
