/*
 * Sets up the shared unlocking step for the newer family: one characteristic, so a single
 * confirmed write completes it, and an existing link never taken as unlocked.
 */
#include "firmware/steps/VD1ConnectionStep.h"

#include "firmware/platform/GattIdentifiers.h"

#include <utility>

namespace firmware_updater {

VD1ConnectionStep::VD1ConnectionStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                     std::string discoveryString)
    : UnlockingConnectionStep(std::move(centralManager), std::move(peripheralName), std::move(discoveryString),
                              Unlock{{gatt::unlock}, kuldar::LinkConfiguration::UnlockCode::NewerFamily, false})
{
}

}  // namespace firmware_updater
