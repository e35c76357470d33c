#pragma once

// The steps of a Nordic legacy DFU transfer as the strategies of the newer robots build them
// (the music accessory, the VD1 robots, the small ball and the Kest): the robot reached by name,
// the control point readied, the image sent in chunks of `throttle` pieces with a packet receipt
// awaited between two chunks, and the image validated and activated. Each strategy arranges
// these parts in its own order, around steps of its own.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/front/UpdaterType.h"
#include "firmware/platform/CentralManager.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class PerformMultiStep;
class Strategy;

// A step that writes the line to the engine log.
std::unique_ptr<Step> logLine(std::string text);

class NordicDfuSteps {
public:
    // The create's pacing as the transfer takes it. Raises std::invalid_argument for a negative
    // throttle or delay, which would otherwise turn into huge unsigned values.
    struct Pacing {
        uint32_t throttle;
        std::chrono::seconds delay;
    };
    static Pacing pacingOf(const StrategyRequest& request);

    NordicDfuSteps(std::shared_ptr<CentralManager> centralManager, std::string name, std::string discoveryString,
                   uint32_t throttle);

    // Finds and unlocks the robot: the first step of every group.
    std::unique_ptr<Step> connect() const;
    // After a connection: the robot made to leave its bootloader for its main application, and
    // connected again there.
    void addMainApplication(PerformMultiStep& group) const;
    // Waits for the control point (its failures fatal) and switches its notifications on.
    void addControlPointSetUp(PerformMultiStep& group) const;
    // The receipt request, the receive-image request and the image in chunks of `throttle`
    // pieces, a receipt with the running total awaited after each chunk but the last.
    void addImageTransfer(PerformMultiStep& group, const Bytes& image) const;
    // After the transfer: the bootloader's word that the image arrived, its validation, and the
    // activation that restarts the robot into the new image.
    void addActivation(Strategy& strategy) const;

    // The request for a packet receipt every `throttle` pieces, or a receipt of that total.
    static Bytes receiptRequest(uint32_t throttle);
    static Bytes receipt(uint32_t total);

private:
    void addImageChunks(PerformMultiStep& group, const Bytes& image) const;

    std::shared_ptr<CentralManager> centralManager_;
    std::string name_;
    std::string discoveryString_;
    uint32_t throttle_;
};

}  // namespace firmware_updater
