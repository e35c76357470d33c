#pragma once

// The update of the classic ball robot, named by its hardware address and reached over classic
// Bluetooth: connect, command it into its bootloader, give it a second, prepare the reflash,
// send the image page by page (each page numbered from 6), close the session and give the robot
// five seconds to restart into the new image. Only the opening group retries; a page command
// that fails ends the update. The whole step list is built in the constructor.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Strategy.h"
#include "firmware/front/UpdaterType.h"
#include "firmware/platform/ClassicBTManager.h"
#include "link/protocol/ApiProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class PerformMultiStep;

class ClassicStrategy : public Strategy {
public:
    static constexpr uint8_t firstPageNumber = 6;

    // Raises std::invalid_argument for an image whose last page number would pass 255.
    ClassicStrategy(const std::string& address, const Bytes& image, const std::string& discoveryString);
    // The steps go first: they hold plain pointers to the codec and the manager.
    ~ClassicStrategy() override;

    // The create's builder ("classic"): the identity is the hardware address.
    // Raises std::invalid_argument for an empty image.
    static std::unique_ptr<Strategy> build(const StrategyRequest& request);

private:
    std::unique_ptr<PerformMultiStep> bootloader(const std::string& address, const std::string& discoveryString);
    std::unique_ptr<Step> command(const std::string& address, uint8_t deviceId, uint8_t commandId, Bytes payload);

    std::unique_ptr<ClassicBTManager> classicManager_;
    std::shared_ptr<kuldar::ApiProcessor> apiProcessor_;
    // Taken, then moved on, by each command in queue order; wraps from 255 to 0.
    uint8_t sequenceNumber_ = 0;
};

}  // namespace firmware_updater
