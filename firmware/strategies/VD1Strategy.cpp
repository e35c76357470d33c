/*
 * Frames the two-processor update with its own start and end lines and picks the version 2 codec
 * and the first ST page.
 */
#include "firmware/strategies/VD1Strategy.h"

#include "link/protocol/ApiV2Processor.h"

#include <utility>

namespace firmware_updater {

VD1Strategy::VD1Strategy(std::string name, const Bytes& nordicImage, Bytes nordicInitPacket, const Bytes& stImage,
                         uint32_t throttle, std::chrono::seconds, std::string discoveryString)
    : TwoProcessorStrategy(std::move(name), std::move(discoveryString), std::make_shared<kuldar::ApiV2Processor>(),
                           throttle)
{
    addStep(logLine("FWU Starting VD1Strategy"));
    // No settle time is passed, so no waiting steps are added. The images are held by reference
    // for this call only.
    addPhases({nordicImage, std::move(nordicInitPacket), stImage, firstStPage, std::nullopt});
    addStep(logLine("FWU VD1Strategy Completed!"));
}

std::unique_ptr<Strategy> VD1Strategy::build(const StrategyRequest& request)
{
    return buildFrom<VD1Strategy>(request);
}

}  // namespace firmware_updater
