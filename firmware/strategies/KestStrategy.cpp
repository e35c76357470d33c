/*
 * Queues the Kest update between a starting and a completing log line. The phases themselves come
 * from addPhases() of the base class, which is given the codec and the throttle beforehand.
 */
#include "firmware/strategies/KestStrategy.h"

#include "link/protocol/ApiV21Processor.h"

#include <utility>

namespace firmware_updater {

KestStrategy::KestStrategy(std::string name, const Bytes& nordicImage, Bytes nordicInitPacket, const Bytes& stImage,
                           uint32_t throttle, std::chrono::seconds delay, std::string discoveryString)
    : TwoProcessorStrategy(std::move(name), std::move(discoveryString), std::make_shared<kuldar::ApiV21Processor>(),
                           throttle)
{
    addStep(logLine("FWU Starting KestStrategy"));
    // robotName() is used because `name` has already been moved into the base class.
    addStep(logLine("Updating " + robotName() + " with Throttle: " + std::to_string(throttle) +
                    "; and Delay: " + std::to_string(delay.count())));
    // The 0 is the number of the first ST page.
    addPhases({nordicImage, std::move(nordicInitPacket), stImage, 0, delay});
    addStep(logLine("FWU KestStrategy Completed!"));
}

std::unique_ptr<Strategy> KestStrategy::build(const StrategyRequest& request)
{
    return buildFrom<KestStrategy>(request);
}

}  // namespace firmware_updater
