#pragma once

// Short strategies of real steps that stand in for a robot's update: they reach the robot, so an
// update of theirs holds Bluetooth as a real one does.
#include "firmware/engine/LogStep.h"
#include "firmware/engine/Strategy.h"
#include "firmware/front/UpdaterType.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/platform/ClassicBTManager.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/ClassicConnectionStep.h"
#include "firmware/steps/ClassicDisconnectStep.h"
#include "firmware/steps/ConnectToPeripheralByNameStep.h"
#include "firmware/steps/DisconnectStep.h"
#include "firmware/steps/WaitForCharacteristicStep.h"
#include "firmware/steps/WaitForTimeoutStep.h"

#include <chrono>
#include <memory>

namespace firmware_updater::test {

// Connects by name, waits for the API characteristic, waits as long as asked (no step when not
// at all) and disconnects.
class LowEnergyCheck : public Strategy {
public:
    explicit LowEnergyCheck(const StrategyRequest& request, std::chrono::seconds wait = std::chrono::seconds(0))
    {
        addStep(std::make_unique<LogStep>("Robot check start"));
        addStep(std::make_unique<ConnectToPeripheralByNameStep>(central_, request.identity, request.discoveryString));
        addStep(std::make_unique<WaitForCharacteristicStep>(central_, request.identity, gatt::apiCharacteristic, true));
        if (wait.count() > 0) {
            addStep(std::make_unique<WaitForTimeoutStep>(wait));
        }
        addStep(std::make_unique<DisconnectStep>(central_, request.identity));
    }

private:
    std::shared_ptr<CentralManager> central_ = std::make_shared<CentralManager>();
};

// Opens the classic robot's session by its address and closes it.
class ClassicCheck : public Strategy {
public:
    explicit ClassicCheck(const StrategyRequest& request)
    {
        addStep(std::make_unique<ClassicConnectionStep>(manager_.get(), request.identity, request.discoveryString));
        addStep(std::make_unique<ClassicDisconnectStep>(manager_.get(), request.identity));
    }
    // The steps point at the manager.
    ~ClassicCheck() override { Strategy::cleanup(); }

private:
    std::unique_ptr<ClassicBTManager> manager_ = std::make_unique<ClassicBTManager>();
};

}  // namespace firmware_updater::test
