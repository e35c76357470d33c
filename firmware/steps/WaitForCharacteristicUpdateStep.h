#pragma once

// Waits until one characteristic of the named robot reports exactly the expected bytes. The step
// sends nothing: the steps before it make the robot answer. The first update of the
// characteristic decides: a different value is logged and the step no longer listens, so it
// ends by its 20 s time-out (-401, fatal). Fails -402, fatal, when the robot is unknown.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/platform/Peripheral.h"

#include <memory>
#include <string>

namespace firmware_updater {

class WaitForCharacteristicUpdateStep : public Step {
public:
    WaitForCharacteristicUpdateStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                    std::string characteristicUuid, Bytes expected);
    ~WaitForCharacteristicUpdateStep() override;

    void perform() override;
    std::string name() const override { return "Wait For Characteristic Update Step"; }
    void handleTimeout() override;

private:
    void onUpdatedCharacteristic(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void unsubscribe();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string characteristicUuid_;
    Bytes expected_;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
