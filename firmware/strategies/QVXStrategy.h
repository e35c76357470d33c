#pragma once

// The update of the rover ("NX-"), whose Nordic processor (1) and ST processor (2) are both
// updated through robot API commands: both are marked as having an update pending; the Nordic
// processor is updated when its image and metadata are given, then its mark is cleared; the same
// for the ST processor. A processor's update resets the robot (into the Nordic's bootloader for
// the Nordic image, plainly for the ST image) and reconnects, prepares the transfer, sends the
// pages, completes it and, after the Nordic image, resets the robot out of its bootloader.
//
// The metadata files and images are refused when the strategy is made if they cannot be read
// (SectionImage); the prepare blocks are bound to the robot (kuldar::FirmwareBinding).
#include "firmware/front/UpdaterType.h"
#include "firmware/strategies/SectionUpdateStrategy.h"

namespace firmware_updater {

class QVXStrategy : public SectionUpdateStrategy {
public:
    // Any image may be empty; a processor is updated only with both its files. The throttle is
    // taken and not used.
    QVXStrategy(std::string name, const Bytes& nordicImage, const Bytes& nordicMetadata, const Bytes& stImage,
                const Bytes& stMetadata, uint32_t throttle, std::chrono::seconds delay, std::string discoveryString);

    // The create's builder ("qvx"): Nordic image and metadata, ST image and metadata.
    static std::unique_ptr<Strategy> build(const StrategyRequest& request);

private:
    std::unique_ptr<Step> startReset(uint8_t processorId) override;
    std::unique_ptr<Step> endReset(uint8_t processorId) override;
};

}  // namespace firmware_updater
