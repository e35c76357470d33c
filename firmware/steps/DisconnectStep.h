#pragma once

// Drops the link of the named Bluetooth LE robot and waits until the platform reports that very
// robot gone; a robot unknown or already disconnected succeeds at once. Fails -401, fatal,
// after 5 s.
#include "firmware/steps/WaitForDisconnectionStep.h"

#include <memory>
#include <string>

namespace firmware_updater {

class DisconnectStep : public WaitForDisconnectionStep {
public:
    DisconnectStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName);

    std::string name() const override;

protected:
    void startWaiting(CentralManager& centralManager, const std::shared_ptr<Peripheral>& peripheral) override;
};

}  // namespace firmware_updater
