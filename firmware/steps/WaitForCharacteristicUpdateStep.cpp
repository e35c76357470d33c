/*
 * Compares a value the robot reports for one characteristic with the expected bytes. perform
 * subscribes to the peripheral's updates without looking at the value it already holds, and
 * onUpdatedCharacteristic filters them by UUID. The handler, the time-out and the destructor share
 * unsubscribe, which relies on subscribed_ to reach the right peripheral.
 */
#include "firmware/steps/WaitForCharacteristicUpdateStep.h"

#include "firmware/engine/FWUStatus.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

WaitForCharacteristicUpdateStep::WaitForCharacteristicUpdateStep(std::shared_ptr<CentralManager> centralManager,
                                                                 std::string peripheralName,
                                                                 std::string characteristicUuid, Bytes expected)
    : Step(std::chrono::seconds(20)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), characteristicUuid_(std::move(characteristicUuid)),
      expected_(std::move(expected))
{
}

WaitForCharacteristicUpdateStep::~WaitForCharacteristicUpdateStep()
{
    unsubscribe();
}

void WaitForCharacteristicUpdateStep::perform()
{
    Step::perform();
    const std::shared_ptr<Peripheral> peripheral = centralManager_->findPeripheralByName(peripheralName_);
    // An unknown robot is the one case that fails at once; a characteristic not discovered yet is
    // not checked for and counts against the 20 s.
    if (!peripheral) {
        fail(status::noPeripheral, true);
        return;
    }
    peripheral->DidUpdateCharacteristic.subscribe(this, &WaitForCharacteristicUpdateStep::onUpdatedCharacteristic);
    subscribed_ = peripheral;
}

void WaitForCharacteristicUpdateStep::handleTimeout()
{
    // Comes first so that an update arriving late cannot report success after the time-out.
    unsubscribe();
    Step::handleTimeout();
}

void WaitForCharacteristicUpdateStep::onUpdatedCharacteristic(Peripheral&,
                                                              const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        // Updates of other characteristics are passed over with the subscription left in place.
        if (args.characteristic->uuid() != characteristicUuid_) {
            return;
        }
        unsubscribe();
        const Bytes& value = args.characteristic->value();
        if (bytesEqual(value, expected_)) {
            succeed();
            return;
        }
        Log_infoF("Received characteristic update, but was not the data we're looking for: %s",
                  bytesToHex(value).c_str());
    });
}

void WaitForCharacteristicUpdateStep::unsubscribe()
{
    // Emptying the weak pointer makes a second call do nothing.
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &WaitForCharacteristicUpdateStep::onUpdatedCharacteristic);
    }
}

}  // namespace firmware_updater
