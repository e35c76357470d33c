#pragma once

// Waits until the named robot's peripheral has discovered a characteristic. Succeeds at once
// when it is already known; fails when the robot is unknown (-402), not connected (-403) or
// disconnects while the step waits (-407), each with the fatal flag it was given. On its time-out
// it asks the robot to disconnect (deferred) and fails -401, always fatal.
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/platform/Peripheral.h"

#include <memory>
#include <string>

namespace firmware_updater {

class WaitForCharacteristicStep : public Step {
public:
    WaitForCharacteristicStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                              std::string characteristicUuid, bool fatal);
    ~WaitForCharacteristicStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

private:
    void onDiscoveredCharacteristic(Peripheral&, const Peripheral::DiscoveredCharacteristicEventArgs& args);
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void reportSuccess();
    void reportFailure(int32_t code);
    void cleanup();
    void unsubscribe();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string characteristicUuid_;
    bool fatal_;
    // The peripheral subscribed to, only to unsubscribe from that very one: the manager may have
    // dropped it or found another of the same name since.
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
