/*
 * Lays out the update of two processors in a fixed order: mark both, update and clear the Nordic,
 * then update and clear the ST. The base class builds the groups and calls back startReset() and
 * endReset() for the resets that differ between the processors. Commands are numbered as they are
 * made, so the order of calls in the constructor is also the order of the numbers.
 */
#include "firmware/strategies/QVXStrategy.h"

#include <stdexcept>
#include <utility>

namespace firmware_updater {

namespace {

constexpr const char* prefix = "FWU | QVXStrategy";
constexpr uint8_t st = 2;
constexpr uint8_t firmwareDevice = 0x1D, reset = 0x1C;
// Payload values of the reset command, not application ids: the bootloader is 0x02 here, but 0
// where commandIfIn() compares the running application.
constexpr uint8_t intoMainApplication = 0x01, intoBootloader = 0x02;
constexpr const char* resetLabel = "MAIN APP CHECK >> RESET";

}  // namespace

QVXStrategy::QVXStrategy(std::string name, const Bytes& nordicImage, const Bytes& nordicMetadata, const Bytes& stImage,
                         const Bytes& stMetadata, uint32_t /*throttle*/, std::chrono::seconds delay,
                         std::string discoveryString)
    : SectionUpdateStrategy(std::move(name), delay, std::move(discoveryString), prefix)
{
    // Both images are read before the first step is added, so unreadable ST metadata also keeps
    // the Nordic update from being queued.
    const auto nordicUpdate = readImage(nordicImage, nordicMetadata);
    const auto stUpdate = readImage(stImage, stMetadata);

    addStep(log("FWU | QVXStrategy | Start"));
    addMarkingGroup("MAIN APP CHECK >> SET PENDING UPDATES (NORDIC, ST)", {nordic, st});
    if (nordicUpdate) {
        addProcessorUpdate("FWU | QVXStrategy | Nordic", nordic, *nordicUpdate);
    }
    // Outside the condition: both marks were set above whatever images were given, so a processor
    // without an image must have its mark cleared too.
    addClearingGroup("FWU | QVXStrategy | Nordic", "CLEAR PENDING UPDATE (NORDIC)", nordic);
    if (stUpdate) {
        addProcessorUpdate("FWU | QVXStrategy | ST", st, *stUpdate);
    }
    addClearingGroup("FWU | QVXStrategy | ST", "CLEAR PENDING UPDATE (ST)", st);
    addStep(log("FWU | QVXStrategy | Complete"));
}

// The Nordic image is taken by the Nordic's bootloader, the ST image by its main application.
std::unique_ptr<Step> QVXStrategy::startReset(uint8_t processorId)
{
    const uint8_t into = processorId == nordic ? intoBootloader : intoMainApplication;
    return commandIfIn(mainApplication, resetLabel, firmwareDevice, reset, {into}, true);
}

// Only the Nordic image leaves the robot in its bootloader.
std::unique_ptr<Step> QVXStrategy::endReset(uint8_t processorId)
{
    // A null step makes the base class leave the end reset out of the completion group.
    if (processorId != nordic) {
        return nullptr;
    }
    return commandIfIn(bootloader, resetLabel, firmwareDevice, reset, {intoMainApplication}, true);
}

std::unique_ptr<Strategy> QVXStrategy::build(const StrategyRequest& request)
{
    if (request.delay < 0) {
        throw std::invalid_argument("the delay must not be negative");
    }
    return std::make_unique<QVXStrategy>(request.identity, request.images.at(0), request.images.at(1),
                                         request.images.at(2), request.images.at(3),
                                         static_cast<uint32_t>(request.throttle), std::chrono::seconds(request.delay),
                                         request.discoveryString);
}

}  // namespace firmware_updater
