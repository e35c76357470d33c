/*
 * Reduces the base class's dialogue to a request and its expected answer; the two slots between
 * them stay empty for this command.
 */
#include "firmware/steps/VD1WriteValidateDFUStep.h"

#include <utility>

namespace firmware_updater {

VD1WriteValidateDFUStep::VD1WriteValidateDFUStep(std::shared_ptr<CentralManager> centralManager,
                                                 std::string peripheralName)
    : DfuControlPointStep(std::move(centralManager), std::move(peripheralName), std::chrono::seconds(5),
                          Dialogue{{0x04}, {}, {}, {0x10, 0x04, 0x01}})
{
}

}  // namespace firmware_updater
