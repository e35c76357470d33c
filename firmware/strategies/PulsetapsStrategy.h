#pragma once

// The update of the music accessory ("PT-"), whose one Nordic radio processor is updated
// through its DFU bootloader: reach the device, switch it from its main application into its
// bootloader, run the DFU transfer of the image with its init packet (bound to the device, see
// kuldar::FirmwareBinding) and the packet receipts every `throttle` pieces, have the bootloader
// validate the image, and tell it to activate the image and restart. The whole step list is
// built in the constructor; the connect-then-act groups start over after a lost connection.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Strategy.h"
#include "firmware/front/UpdaterType.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/strategies/NordicDfuSteps.h"
#include "link/protocol/ApiProcessor.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class PerformMultiStep;

class PulsetapsStrategy : public Strategy {
public:
    // Raises std::invalid_argument for an init packet that cannot be bound (fewer than two
    // bytes) or a name no binding follows from.
    PulsetapsStrategy(std::string name, const Bytes& image, Bytes initPacket, uint32_t throttle,
                      std::chrono::seconds delay, std::string discoveryString);

    // Lets the device go when it is still connected, then drops the steps not run.
    void cleanup() override;

    // The create's builder ("pulsetaps"): the images are the Nordic image and its init packet.
    // Raises std::invalid_argument also for a negative throttle or delay.
    static std::unique_ptr<Strategy> build(const StrategyRequest& request);

private:
    std::unique_ptr<PerformMultiStep> switchToBootloader();
    std::unique_ptr<PerformMultiStep> transfer(const Bytes& image, Bytes initPacket) const;

    std::string name_;
    std::shared_ptr<kuldar::ApiProcessor> apiProcessor_;
    std::shared_ptr<CentralManager> centralManager_;
    NordicDfuSteps dfu_;
    uint8_t sequenceNumber_ = 0;
    uint32_t throttle_;
    std::chrono::seconds delay_;
};

}  // namespace firmware_updater
