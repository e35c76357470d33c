#pragma once

// Finds the classic robot by its hardware address and connects it: a robot already connected
// succeeds at once, otherwise the step starts a fresh discovery, connects the accessory whose
// address matches and succeeds once it is connected. A connection the robot drops (-402) or
// refuses (-403) is tried again; the third such failure in the step's life ends it, fatal, with
// its code. A 45 s time-out starts the step over without counting as a failure, but after
// connectionTimeoutsBeforeGivingUp of them in a row the step fails -401, fatal. Classic
// Bluetooth off fails -301, fatal, at once.
#include "firmware/engine/Step.h"
#include "firmware/platform/ClassicBTManager.h"
#include "firmware/steps/ConnectionTimeouts.h"

#include <cstdint>
#include <string>

namespace firmware_updater {

class ClassicConnectionStep : public Step {
public:
    // The manager outlives the step. The address is kept upper-cased, as the platform reports
    // addresses; the discovery string is kept for the strategy's sake and not used.
    ClassicConnectionStep(ClassicBTManager* classicManager, const std::string& address, std::string discoveryString);
    ~ClassicConnectionStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

    const std::string& address() const { return address_; }

private:
    void attempt();
    bool isOwn(const ClassicBTManager::PeripheralEventArgs& args) const;
    void onPeripheralDiscovered(ClassicBTManager&, const ClassicBTManager::PeripheralEventArgs& args);
    void onPeripheralConnected(ClassicBTManager&, const ClassicBTManager::PeripheralEventArgs& args);
    void onPeripheralDisconnected(ClassicBTManager&, const ClassicBTManager::PeripheralEventArgs& args);
    void onPeripheralFailedToConnect(ClassicBTManager&, const ClassicBTManager::PeripheralEventArgs& args);
    void reportSuccess();
    void reportFailure(int32_t code);
    void retry();
    void cleanup();

    ClassicBTManager* classicManager_;
    std::string address_;
    std::string discoveryString_;
    int32_t retryCount_ = 0;
    ConnectionTimeouts timeouts_;
};

}  // namespace firmware_updater
