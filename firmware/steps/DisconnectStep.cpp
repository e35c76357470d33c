/*
 * Gives the base class a limit of 5 s for the named robot and supplies the action that starts the
 * wait: asking the manager to disconnect the peripheral.
 */
#include "firmware/steps/DisconnectStep.h"

#include <utility>

namespace firmware_updater {

DisconnectStep::DisconnectStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName)
    : WaitForDisconnectionStep(std::move(centralManager), std::move(peripheralName), std::chrono::seconds(5))
{
}

std::string DisconnectStep::name() const
{
    return "Disconnect Step";
}

void DisconnectStep::startWaiting(CentralManager& centralManager, const std::shared_ptr<Peripheral>& peripheral)
{
    centralManager.disconnectPeripheral(peripheral);
}

}  // namespace firmware_updater
