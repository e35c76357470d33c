/*
 * Ends when the central manager reports that the named robot has lost its link. perform() either
 * succeeds at once or subscribes to the manager's disconnection event and hands over to
 * startWaiting(); after that the event handler or the time-out finishes the step. Both drop the
 * subscription before they end the step, and the destructor drops it as well.
 */
#include "firmware/steps/WaitForDisconnectionStep.h"

#include <utility>

namespace firmware_updater {

WaitForDisconnectionStep::WaitForDisconnectionStep(std::shared_ptr<CentralManager> centralManager,
                                                   std::string peripheralName, std::chrono::seconds timeout)
    : Step(timeout), centralManager_(std::move(centralManager)), peripheralName_(std::move(peripheralName))
{
}

WaitForDisconnectionStep::~WaitForDisconnectionStep()
{
    unsubscribe();
}

std::string WaitForDisconnectionStep::name() const
{
    return "WaitForDisconnectionStep";
}

void WaitForDisconnectionStep::perform()
{
    Step::perform();
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral || peripheral->getState() == Peripheral::State::disconnected) {
        succeed();
        return;
    }
    // Drops what an earlier perform() may have left, so that a repeated one does not subscribe
    // twice.
    unsubscribe();
    centralManager_->PeripheralDisconnected.subscribe(this, &WaitForDisconnectionStep::onPeripheralDisconnected);
    // Comes after subscribing: if an override makes the robot disconnect from here, the handler is
    // already in place.
    startWaiting(*centralManager_, peripheral);
}

void WaitForDisconnectionStep::handleTimeout()
{
    unsubscribe();
    Step::handleTimeout();
}

// Another robot dropping its link says nothing about this one.
void WaitForDisconnectionStep::onPeripheralDisconnected(CentralManager&,
                                                        const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        unsubscribe();
        succeed();
    });
}

void WaitForDisconnectionStep::unsubscribe()
{
    centralManager_->PeripheralDisconnected.unsubscribe(this, &WaitForDisconnectionStep::onPeripheralDisconnected);
}

}  // namespace firmware_updater
