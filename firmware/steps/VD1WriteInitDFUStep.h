#pragma once

// Hands the DFU bootloader the image's init packet: 0x02 0x00 on the control point, the whole
// init packet on the packet characteristic in one write, 0x02 0x01, and the answer
// 0x10 0x02 0x01. The strategy binds the packet to the robot before. 5 s; failures as
// DfuControlPointStep.
#include "firmware/steps/DfuControlPointStep.h"

namespace firmware_updater {

class VD1WriteInitDFUStep : public DfuControlPointStep {
public:
    VD1WriteInitDFUStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                        Bytes initPacket);

    std::string name() const override { return "VD1WriteInitDFUStep"; }
};

}  // namespace firmware_updater
