#pragma once

// One request of the legacy DFU dialogue on a newer robot's DFU control point, answered by a
// notification on it. The request goes to the control point with response. A step that hands
// the bootloader data (the image sizes, the init packet) writes it to the DFU packet
// characteristic without response, in one write, once the request is confirmed, and then a
// closing request to the control point, if it has one; the step that hands nothing listens for
// the answer from its request on. The first notification of the control point decides: the
// expected bytes exactly succeed, anything else fails -405.
//
// The step asks for no notifications: the strategy turns them on for the control point first.
// Failures, all fatal: -401 no answer in time, -402 robot unknown, -404 control point or packet
// characteristic missing, -405 an unexpected answer. The bytes are the image's or describe it,
// so a failure ends the update (handlesImageData).
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"

#include <chrono>
#include <memory>
#include <string>

namespace firmware_updater {

class DfuControlPointStep : public Step {
public:
    ~DfuControlPointStep() override;

    void perform() override;
    void handleTimeout() override;
    bool handlesImageData() const override { return true; }

protected:
    struct Dialogue {
        Bytes request;
        // Empty: nothing goes to the packet characteristic, nor a closing request.
        Bytes packet;
        Bytes closingRequest;
        Bytes expectedAnswer;
    };

    DfuControlPointStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                        std::chrono::seconds timeout, Dialogue dialogue);

private:
    void onWroteCharacteristic(Peripheral& peripheral, const Peripheral::DidWriteCharacteristicEventArgs& args);
    void onUpdatedCharacteristic(Peripheral& peripheral, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void failure(int32_t code);
    void cleanup();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    Dialogue dialogue_;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
