#include "firmware/steps/SetNotifyOnCharacteristicStep.h"

#include "firmware/engine/FWUStatus.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

SetNotifyOnCharacteristicStep::SetNotifyOnCharacteristicStep(std::shared_ptr<CentralManager> centralManager,
                                                             std::string peripheralName,
                                                             std::string characteristicUuid)
    : Step(std::chrono::seconds(5)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), characteristicUuid_(std::move(characteristicUuid))
{
}

SetNotifyOnCharacteristicStep::~SetNotifyOnCharacteristicStep()
{
    unsubscribe();
}

std::string SetNotifyOnCharacteristicStep::name() const
{
    return "SetNotifyOnCharacteristicStep(" + characteristicUuid_ + ")";
}

// Strategies put a wait for the characteristic before this step; should it still be missing,
// the step fails instead of leaving the update hanging until its time-out.
void SetNotifyOnCharacteristicStep::perform()
{
    Step::perform();
    const std::shared_ptr<Peripheral> peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        fail(status::noPeripheral, true);
        return;
    }
    // The last match in the peripheral's order wins.
    characteristic_ = nullptr;
    for (const Characteristic* characteristic : peripheral->getCharacteristics()) {
        if (characteristic->uuid() == characteristicUuid_) {
            characteristic_ = characteristic;
        }
    }
    if (characteristic_ == nullptr) {
        Log_error("FWU SetNotifyOnCharacteristicStep: Could not find characteristic, what happened?");
        fail(status::missingCharacteristic, true);
        return;
    }
    // Subscribed before asking, so that an answer given at once is not missed.
    peripheral->DidChangeCharacteristicOptions.subscribe(this, &SetNotifyOnCharacteristicStep::onChangedOptions);
    subscribed_ = peripheral;
    peripheral->setNotify(*characteristic_, true);
}

void SetNotifyOnCharacteristicStep::handleTimeout()
{
    unsubscribe();
    Step::handleTimeout();
}

void SetNotifyOnCharacteristicStep::onChangedOptions(Peripheral&,
                                                     const Peripheral::DidChangeCharacteristicOptionsEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.characteristic != characteristic_) {
            return;
        }
        unsubscribe();
        succeed();
    });
}

void SetNotifyOnCharacteristicStep::unsubscribe()
{
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DidChangeCharacteristicOptions.unsubscribe(this, &SetNotifyOnCharacteristicStep::onChangedOptions);
    }
}

}  // namespace firmware_updater
