#pragma once

// The update of the code-named robot ("LR-"), updated like the rover (see QVXStrategy) but with
// one processor, the Nordic one, and its own reset (system device 0x11, command 0x49): the mark
// is set; with the Nordic files the robot is reset from its main application into its
// bootloader, reconnected, checked to run its bootloader (before any image byte goes out), and
// the image is prepared, sent and completed, after which a robot still in its bootloader is reset
// into its main application; finally the mark is cleared.
#include "firmware/front/UpdaterType.h"
#include "firmware/strategies/SectionUpdateStrategy.h"

namespace firmware_updater {

class LirkStrategy : public SectionUpdateStrategy {
public:
    // Either file may be empty; the robot is updated only with both. The throttle is taken and
    // not used.
    LirkStrategy(std::string name, const Bytes& nordicImage, const Bytes& nordicMetadata, uint32_t throttle,
                 std::chrono::seconds delay, std::string discoveryString);

    // The create's builder ("lirk"): Nordic image and metadata.
    static std::unique_ptr<Strategy> build(const StrategyRequest& request);

private:
    std::unique_ptr<Step> startReset(uint8_t processorId) override;
    std::unique_ptr<Step> endReset(uint8_t processorId) override;
    void addBeforePrepare(PerformMultiStep& group) override;
};

}  // namespace firmware_updater
