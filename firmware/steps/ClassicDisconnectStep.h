#pragma once

// Closes the session of the classic robot with the given hardware address and waits until the
// platform reports it closed. It never fails: a robot the manager does not know succeeds at
// once, and when no report comes within 5 s the link is taken as gone (the platform has already
// let go of the session) and the step succeeds with a log line.
#include "firmware/engine/Step.h"
#include "firmware/platform/ClassicBTManager.h"

#include <string>

namespace firmware_updater {

class ClassicDisconnectStep : public Step {
public:
    // The manager outlives the step. The address is kept upper-cased, as the platform reports
    // addresses.
    ClassicDisconnectStep(ClassicBTManager* classicManager, const std::string& address);
    ~ClassicDisconnectStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

private:
    void onPeripheralDisconnected(ClassicBTManager&, const ClassicBTManager::PeripheralEventArgs& args);
    void unsubscribe();

    ClassicBTManager* classicManager_;
    std::string address_;
};

}  // namespace firmware_updater
