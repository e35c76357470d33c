#pragma once

// Switches notifications of one characteristic of the named robot on and waits until the
// platform confirms the change for that very characteristic (whatever option it reports).
// Fails -402 when the robot is unknown and -404 when the characteristic is not among those
// discovered, both fatal; times out after 5 s with -401, fatal.
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/platform/Characteristic.h"
#include "firmware/platform/Peripheral.h"

#include <memory>
#include <string>

namespace firmware_updater {

class SetNotifyOnCharacteristicStep : public Step {
public:
    SetNotifyOnCharacteristicStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                  std::string characteristicUuid);
    ~SetNotifyOnCharacteristicStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

private:
    void onChangedOptions(Peripheral&, const Peripheral::DidChangeCharacteristicOptionsEventArgs& args);
    void unsubscribe();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string characteristicUuid_;
    // Compared by identity with the characteristic of the option events; never dereferenced.
    const Characteristic* characteristic_ = nullptr;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
