/*
 * Sets up the shared unlocking step for the first generation: three characteristics in their order
 * of writing, that family's code, and an existing link taken as unlocked.
 */
#include "firmware/steps/V1ConnectionStep.h"

#include "firmware/platform/GattIdentifiers.h"

#include <utility>

namespace firmware_updater {

V1ConnectionStep::V1ConnectionStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                   std::string discoveryString)
    : UnlockingConnectionStep(std::move(centralManager), std::move(peripheralName), std::move(discoveryString),
                              Unlock{{gatt::v1UnlockFirst, gatt::v1UnlockSecond, gatt::v1UnlockThird},
                                     kuldar::LinkConfiguration::UnlockCode::FirstGeneration, true})
{
}

}  // namespace firmware_updater
