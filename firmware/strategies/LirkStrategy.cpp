/*
 * Queues the update of a robot with a single processor, using the groups of SectionUpdateStrategy.
 * The constructor fixes their order, while the overrides supply what is particular to this robot:
 * its two resets and a check ahead of the preparation.
 */
#include "firmware/strategies/LirkStrategy.h"

#include <stdexcept>
#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t systemInfo = 0x11, reset = 0x49;
constexpr uint8_t intoBootloader = 0x00, intoMainApplication = 0x01;
constexpr const char* resetLabel = "MAIN APP CHECK >> RESET";

}  // namespace

LirkStrategy::LirkStrategy(std::string name, const Bytes& nordicImage, const Bytes& nordicMetadata,
                           uint32_t /*throttle*/, std::chrono::seconds delay, std::string discoveryString)
    : SectionUpdateStrategy(std::move(name), delay, std::move(discoveryString), "FWU | LirkStrategy")
{
    const auto update = readImage(nordicImage, nordicMetadata);
    addStep(log("FWU | LirkStrategy | Start"));
    addMarkingGroup("MAIN APP CHECK >> SET PENDING UPDATES (NORDIC)", {nordic});
    if (update) {
        // Called from this constructor's body on purpose: virtual calls reach the overrides below
        // only once the base class is complete.
        addProcessorUpdate("FWU | LirkStrategy | Nordic", nordic, *update);
    }
    addClearingGroup("FWU | LirkStrategy | Nordic", "CLEAR PENDING UPDATE (NORDIC)", nordic);
    addStep(log("FWU | LirkStrategy | Complete"));
}

std::unique_ptr<Step> LirkStrategy::startReset(uint8_t)
{
    // Both resets send the same command and differ in two arguments: the program the robot must be
    // running and the one to start. Here a robot in its main application gets 0x00; in endReset()
    // one in its bootloader gets 0x01.
    return commandIfIn(mainApplication, resetLabel, systemInfo, reset, {intoBootloader}, true);
}

std::unique_ptr<Step> LirkStrategy::endReset(uint8_t)
{
    return commandIfIn(bootloader, resetLabel, systemInfo, reset, {intoMainApplication}, true);
}

// A robot that did not reach its bootloader must not be sent an image it cannot take.
void LirkStrategy::addBeforePrepare(PerformMultiStep& group)
{
    group.addStep(log("FWU | LirkStrategy | Check If In Bootloader"));
    group.addStep(checkApplication(bootloader, "CHECK IF IN BOOTLOADER"));
}

std::unique_ptr<Strategy> LirkStrategy::build(const StrategyRequest& request)
{
    // The throttle needs no such check, since the constructor ignores it.
    if (request.delay < 0) {
        throw std::invalid_argument("the delay must not be negative");
    }
    return std::make_unique<LirkStrategy>(request.identity, request.images.at(0), request.images.at(1),
                                          static_cast<uint32_t>(request.throttle),
                                          std::chrono::seconds(request.delay), request.discoveryString);
}

}  // namespace firmware_updater
