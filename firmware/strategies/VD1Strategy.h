#pragma once

// The update of the VD1 robots ("JW-", "K4-", "P7-"): their Nordic radio processor by DFU and
// their ST processor page by page (TwoProcessorStrategy), on the version 2 codec, the ST pages
// numbered from 8, where the ST application area begins.
#include "firmware/strategies/TwoProcessorStrategy.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class VD1Strategy : public TwoProcessorStrategy {
public:
    static constexpr uint16_t firstStPage = 8;

    // Any image may be empty; `delay` is not used. Raises std::invalid_argument when there is a
    // Nordic phase and its init packet cannot be bound (fewer than two bytes).
    VD1Strategy(std::string name, const Bytes& nordicImage, Bytes nordicInitPacket, const Bytes& stImage,
                uint32_t throttle, std::chrono::seconds delay, std::string discoveryString);

    // The create's builder ("vd1"): the Nordic image, its init packet and the ST image. Raises
    // std::invalid_argument also for a negative throttle or delay.
    static std::unique_ptr<Strategy> build(const StrategyRequest& request);
};

}  // namespace firmware_updater
