/*
 * Fills in the shared control-point dialogue for handing over the init packet; the constructor
 * does all the work, moving the packet into the dialogue's second slot.
 */
#include "firmware/steps/VD1WriteInitDFUStep.h"

#include <utility>

namespace firmware_updater {

VD1WriteInitDFUStep::VD1WriteInitDFUStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                         Bytes initPacket)
    : DfuControlPointStep(std::move(centralManager), std::move(peripheralName), std::chrono::seconds(5),
                          Dialogue{{0x02, 0x00}, std::move(initPacket), {0x02, 0x01}, {0x10, 0x02, 0x01}})
{
}

}  // namespace firmware_updater
