#pragma once

// The update of the small ball robot ("ZU-"): a VD1 update without an ST image, so only its
// Nordic radio processor is updated and the second flags report nothing pending.
#include "firmware/strategies/VD1Strategy.h"

namespace firmware_updater {

class ZunoStrategy : public VD1Strategy {
public:
    ZunoStrategy(std::string name, const Bytes& nordicImage, Bytes nordicInitPacket, uint32_t throttle,
                 std::chrono::seconds delay, std::string discoveryString);

    // The create's builder ("zuno"): the Nordic image and its init packet.
    static std::unique_ptr<Strategy> build(const StrategyRequest& request);
};

}  // namespace firmware_updater
