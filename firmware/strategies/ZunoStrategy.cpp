/*
 * Runs the VD1 update with an empty ST image, which leaves the ST phase out.
 */
#include "firmware/strategies/ZunoStrategy.h"

#include <utility>

namespace firmware_updater {

ZunoStrategy::ZunoStrategy(std::string name, const Bytes& nordicImage, Bytes nordicInitPacket, uint32_t throttle,
                           std::chrono::seconds delay, std::string discoveryString)
    : VD1Strategy(std::move(name), nordicImage, std::move(nordicInitPacket), Bytes{}, throttle, delay,
                  std::move(discoveryString))
{
}

// Does not go through buildFrom(), which reads a third image with at(2) and would raise
// std::out_of_range for a request that holds just these two.
std::unique_ptr<Strategy> ZunoStrategy::build(const StrategyRequest& request)
{
    const NordicDfuSteps::Pacing pacing = NordicDfuSteps::pacingOf(request);
    return std::make_unique<ZunoStrategy>(request.identity, request.images.at(0), request.images.at(1),
                                          pacing.throttle, pacing.delay, request.discoveryString);
}

}  // namespace firmware_updater
