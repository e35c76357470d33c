#pragma once

// Finds the robot by its advertised name and connects it: scans for the services its name
// prefix implies (or takes the discovery string the host already has), connects the peripheral
// of that exact name, and succeeds once it is connected. A robot already connected succeeds at
// once. A loss of the robot while connecting, or a 30 s time-out, starts the step over; after
// connectionTimeoutsBeforeGivingUp time-outs in a row it fails -401, fatal.
//
// A name shorter than three characters has no prefix: perform raises.
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/steps/ConnectionTimeouts.h"

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater {

class ConnectToPeripheralByNameStep : public Step {
public:
    ConnectToPeripheralByNameStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                  std::string discoveryString);
    ~ConnectToPeripheralByNameStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

    // The services to scan for, by the name's first three characters (compared exactly); none
    // for a name shorter than three.
    static std::vector<std::string> serviceUuidsFor(const std::string& peripheralName);

private:
    void attempt();
    void onPeripheralDiscovered(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onPeripheralConnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void reportSuccess();
    void retry();
    void cleanup();
    void unsubscribe();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string discoveryString_;
    ConnectionTimeouts timeouts_;
};

}  // namespace firmware_updater
