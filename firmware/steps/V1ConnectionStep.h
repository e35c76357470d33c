#pragma once

// Finds a first-generation robot by its advertised name, connects it and unlocks it for an
// update: the configured first-generation access code written, with response, to the three
// unlock characteristics one after the other, each once the robot confirmed the one before. A
// stage whose characteristic is not discovered yet waits for it. A robot already connected when
// the step is performed counts as unlocked and succeeds at once.
//
// Every problem starts the step over: a lost robot, a 45 s time-out (with the link up, the unlock
// is done again rather than taken for granted). A refused unlock write starts the unlock over
// from its first stage. Failures, all fatal: -301 Bluetooth unavailable (nothing is scanned),
// -401 after connectionTimeoutsBeforeGivingUp time-outs in a row, -403 after as many refused
// unlocks in a row (the robot is disconnected first). A name shorter than three characters
// has no prefix: perform raises.
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/steps/ConnectionTimeouts.h"

#include <memory>
#include <string>

namespace firmware_updater {

class V1ConnectionStep : public Step {
public:
    V1ConnectionStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                     std::string discoveryString);
    ~V1ConnectionStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

private:
    static constexpr int stageCount = 3;

    // acceptConnected: a robot already connected is taken as unlocked.
    void attempt(bool acceptConnected);
    void handleRetry();
    void writeAntiDos(int stage);
    void unlockRefused();
    void onPeripheralDiscovered(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onPeripheralConnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onDiscoveredCharacteristic(Peripheral&, const Peripheral::DiscoveredCharacteristicEventArgs& args);
    void onWroteCharacteristic(Peripheral&, const Peripheral::DidWriteCharacteristicEventArgs& args);
    void cleanup();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string discoveryString_;
    int stage_ = 0;
    ConnectionTimeouts timeouts_;
    ConnectionTimeouts refusedUnlocks_;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
