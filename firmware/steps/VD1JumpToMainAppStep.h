#pragma once

// Ends an update of a newer robot (and, in some strategies, prepares one): reads which
// application the robot runs from its application information, and when it sits in its
// bootloader asks for notifications on the DFU control point and writes the jump command 0x1E
// there. The robot leaving the connection is the proof that it jumped: the step succeeds on its
// disconnection. A robot already in its main application succeeds at once. Some robots' newer
// value marks cases in which the robot only has to be disconnected (see decide).
//
// Failures, all fatal: -401 the robot did not disconnect (or the control point never came)
// within 60 s, -402 the robot unknown or not connected at the start.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"

#include <memory>
#include <string>

namespace firmware_updater {

class VD1JumpToMainAppStep : public Step {
public:
    enum class Decision { alreadyInMainApp, jump, disconnectOnly };

    VD1JumpToMainAppStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName);
    ~VD1JumpToMainAppStep() override;

    void perform() override;
    std::string name() const override { return "JumpToMainAppStep(" + peripheralName_ + ")"; }
    void handleTimeout() override;

    // What an application-information value asks of the step, for the robot of that name:
    // - 8 bytes or more with byte 6 not 0: only a disconnection for a JW- robot whose byte 4 is
    //   below 4, a K4- or P7- robot whose byte 4 is below 3, and any PT- robot; otherwise the
    //   running application is byte 6 and the bootloader runs when byte 7 is 1;
    // - otherwise 5 bytes or more: the application is byte 3, the bootloader runs when byte 4 is 1;
    // - 1 to 4 bytes: the bootloader runs when byte 0 is not 0;
    // - empty: the main application runs.
    // The jump is needed when the bootloader runs and the application is not 1 (the main one).
    static Decision decide(const Bytes& applicationInformation, const std::string& peripheralName);

private:
    void readApplication(Peripheral& peripheral);
    void onDiscoveredCharacteristic(Peripheral& peripheral, const Peripheral::DiscoveredCharacteristicEventArgs& args);
    void onUpdatedCharacteristic(Peripheral& peripheral, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void onChangedOptions(Peripheral& peripheral, const Peripheral::DidChangeCharacteristicOptionsEventArgs& args);
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void awaitDisconnection();
    void cleanup();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
