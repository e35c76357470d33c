#pragma once

// The update of a first-generation robot (TX-, 7H-, TR-) over Bluetooth LE: connect and unlock
// it, command it into its bootloader, give it a second to get there, prepare the reflash, then
// for each 2048-byte page of the image make sure the robot is connected and write the page, and
// let the robot go, upon which it restarts into the new image. The whole step list is built in
// the constructor.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Strategy.h"
#include "firmware/front/UpdaterType.h"
#include "firmware/platform/CentralManager.h"
#include "link/protocol/ApiProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class PerformMultiStep;

class V1Strategy : public Strategy {
public:
    // Raises std::invalid_argument for an image whose last page number would pass 255.
    V1Strategy(std::string name, const Bytes& image, std::string discoveryString);

    // Lets the robot go when it is still connected, then drops the steps not run: a failed or
    // stopped update leaves the robot free for the next connection.
    void cleanup() override;

    // 6 for a name that begins exactly with "Kuldar-", otherwise 8: the first page above the
    // bootloader's own.
    static uint8_t firstPageNumber(const std::string& name);

    // The create's builder ("v1robot"): the one image is the robot's main application.
    // Raises std::invalid_argument for an empty image.
    static std::unique_ptr<Strategy> build(const StrategyRequest& request);

private:
    std::unique_ptr<PerformMultiStep> preparation();
    std::unique_ptr<PerformMultiStep> pageWrite(Bytes numberedPage) const;
    void addCharacteristicSteps(PerformMultiStep& group, const char* commandLine, const char* responseLine) const;

    std::string name_;
    std::string discoveryString_;
    std::shared_ptr<CentralManager> centralManager_;
    std::shared_ptr<kuldar::ApiProcessor> processor_;
    uint8_t sequenceNumber_ = 0;
};

}  // namespace firmware_updater
