#pragma once

// Finds a robot by its advertised name, connects it and unlocks it for an update: the configured
// access code of its family written, with response, to its unlock characteristics one after the
// other, each once the robot confirmed the one before. A stage whose characteristic is not
// discovered yet waits for it. What a robot already connected at a perform from outside means
// is the family's: unlocked already, or to be unlocked again.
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
#include "link/init/LinkConfiguration.h"

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater {

class UnlockingConnectionStep : public Step {
public:
    struct Unlock {
        // The characteristics written, in order.
        std::vector<std::string> stages;
        kuldar::LinkConfiguration::UnlockCode code;
        // A robot found connected by a perform from outside counts as unlocked.
        bool connectedMeansUnlocked;
    };

    ~UnlockingConnectionStep() override;

    void perform() override;
    void handleTimeout() override;

protected:
    UnlockingConnectionStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                            std::string discoveryString, Unlock unlock);

private:
    // fromOutside: a perform of the step's owner, not one of its own retries.
    void attempt(bool fromOutside);
    void handleRetry();
    void writeAntiDos(std::size_t stage);
    void unlockRefused();
    void onPeripheralDiscovered(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onPeripheralConnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onDiscoveredCharacteristic(Peripheral&, const Peripheral::DiscoveredCharacteristicEventArgs& args);
    void onWroteCharacteristic(Peripheral&, const Peripheral::DidWriteCharacteristicEventArgs& args);
    void cleanup();
    // "FWU <name>" and the text.
    std::string line(const std::string& text) const;

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string discoveryString_;
    Unlock unlock_;
    std::size_t stage_ = 0;
    ConnectionTimeouts timeouts_;
    ConnectionTimeouts refusedUnlocks_;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
