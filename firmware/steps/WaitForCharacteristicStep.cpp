/*
 * Settles the wait either at once, from what the peripheral already knows, or through two events,
 * one for discovery and one for disconnection. perform checks presence, connection and
 * characteristic in that order and subscribes only when none of them decides the step. The event
 * handlers end it through reportSuccess or reportFailure, which take both handlers off before
 * giving the outcome. The time-out takes its own path and unsubscribes before it disconnects.
 */
#include "firmware/steps/WaitForCharacteristicStep.h"

#include "firmware/engine/FWUStatus.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

WaitForCharacteristicStep::WaitForCharacteristicStep(std::shared_ptr<CentralManager> centralManager,
                                                     std::string peripheralName, std::string characteristicUuid,
                                                     bool fatal)
    : Step(std::chrono::seconds(30)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), characteristicUuid_(std::move(characteristicUuid)), fatal_(fatal)
{
}

WaitForCharacteristicStep::~WaitForCharacteristicStep()
{
    unsubscribe();
}

std::string WaitForCharacteristicStep::name() const
{
    return "FWU | WaitForCharacteristicStep | Name: " + peripheralName_ + " | UUID: " + characteristicUuid_;
}

void WaitForCharacteristicStep::perform()
{
    Log_info("FWU | WaitForCharacteristicStep | Perform");
    Step::perform();
    const std::shared_ptr<Peripheral> peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        Log_error("FWU WaitForCharacteristicStep Failed.  Peripheral does not exist.");
        reportFailure(status::noPeripheral);
        return;
    }
    if (peripheral->getState() != Peripheral::State::connected) {
        reportFailure(status::notConnected);
        return;
    }
    // Checked before subscribing, since a characteristic found earlier may not be announced again
    // and the step would then wait out its 30 s.
    if (peripheral->findCharacteristic(characteristicUuid_) != nullptr) {
        reportSuccess();
        return;
    }
    centralManager_->PeripheralDisconnected.subscribe(this, &WaitForCharacteristicStep::onPeripheralDisconnected);
    peripheral->DiscoveredCharacteristic.subscribe(this, &WaitForCharacteristicStep::onDiscoveredCharacteristic);
    subscribed_ = peripheral;
}

void WaitForCharacteristicStep::handleTimeout()
{
    Log_info("FWU | WaitForCharacteristicStep | Timeout");
    // Must come before the disconnect request: with the handler still subscribed, the resulting
    // disconnection could end the step with -407 in place of the time-out's -401.
    cleanup();
    // The cleanup has emptied subscribed_, so the robot is looked up by name again; if it is no
    // longer found, only the disconnect request is left out.
    if (const auto peripheral = centralManager_->findPeripheralByName(peripheralName_)) {
        peripheral->disconnect(true);
    }
    Step::handleTimeout();
}

void WaitForCharacteristicStep::onDiscoveredCharacteristic(Peripheral&,
                                                           const Peripheral::DiscoveredCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        Log_info("FWU | WaitForCharacteristicStep | Peripheral Discovered Characteristic");
        // Other characteristics may turn up during the wait; they leave the step and its
        // subscriptions as they are.
        if (args.characteristic->uuid() == characteristicUuid_) {
            reportSuccess();
        }
    });
}

void WaitForCharacteristicStep::onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        Log_info("FWU | WaitForCharacteristicStep | Disconnect");
        // The event comes from the manager and not from one peripheral, so the name decides
        // whether this robot is the one that went away.
        if (args.peripheral->getName() == peripheralName_) {
            reportFailure(status::disconnected);
        }
    });
}

void WaitForCharacteristicStep::reportSuccess()
{
    Log_info("FWU | WaitForCharacteristicStep | Success");
    cleanup();
    succeed();
}

void WaitForCharacteristicStep::reportFailure(int32_t code)
{
    Log_errorF("FWU | WaitForCharacteristicStep | Failure: %d.", code);
    // Done before fail, so that no later discovery or disconnection can report a second outcome.
    cleanup();
    fail(code, fatal_);
}

void WaitForCharacteristicStep::cleanup()
{
    Log_info("FWU | WaitForCharacteristicStep | Cleanup");
    unsubscribe();
}

void WaitForCharacteristicStep::unsubscribe()
{
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DiscoveredCharacteristic.unsubscribe(this, &WaitForCharacteristicStep::onDiscoveredCharacteristic);
    }
    // Stands outside the condition because the manager's event does not depend on the peripheral
    // still existing.
    centralManager_->PeripheralDisconnected.unsubscribe(this, &WaitForCharacteristicStep::onPeripheralDisconnected);
}

}  // namespace firmware_updater
