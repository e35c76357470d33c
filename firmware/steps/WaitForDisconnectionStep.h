#pragma once

// Waits until the named Bluetooth LE robot drops its link by itself (after it was told to
// restart into another program); a robot unknown or already disconnected succeeds at once.
// Fails -401, fatal, when the time-out given by the strategy runs out first.
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"

#include <chrono>
#include <memory>
#include <string>

namespace firmware_updater {

class WaitForDisconnectionStep : public Step {
public:
    WaitForDisconnectionStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                             std::chrono::seconds timeout);
    ~WaitForDisconnectionStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

protected:
    // Runs once the step listens for the disconnection of the connected robot.
    virtual void startWaiting(CentralManager&, const std::shared_ptr<Peripheral>&) {}

private:
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void unsubscribe();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
};

}  // namespace firmware_updater
