#pragma once

// The update of the LED-matrix ball robot, the Kest ("KS-" and four hexadecimal digits): its
// Nordic radio processor by DFU and its ST processor page by page (TwoProcessorStrategy), on the
// version 2.1 codec, the ST pages numbered from 0, and the robot given `delay` to settle after
// the DFU start and before the ST start.
#include "firmware/strategies/TwoProcessorStrategy.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class KestStrategy : public TwoProcessorStrategy {
public:
    // Any image may be empty. Raises std::invalid_argument when there is a Nordic phase and its
    // init packet cannot be bound: fewer than two bytes, or a name without the 16-bit identifier
    // (four hexadecimal digits after "KS-") the binding's key comes from.
    KestStrategy(std::string name, const Bytes& nordicImage, Bytes nordicInitPacket, const Bytes& stImage,
                 uint32_t throttle, std::chrono::seconds delay, std::string discoveryString);

    // The create's builder ("kest"): the Nordic image, its init packet and the ST image. Raises
    // std::invalid_argument also for a negative throttle or delay.
    static std::unique_ptr<Strategy> build(const StrategyRequest& request);
};

}  // namespace firmware_updater
