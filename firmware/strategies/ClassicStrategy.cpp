/*
 * Builds the whole queue for an update over classic Bluetooth while the constructor runs.
 * bootloader() supplies the opening group, one command step follows for each page, and a
 * disconnection and a wait close the queue. The steps reach the manager and the codec through
 * plain pointers to this object's members, so they must be gone before those members are.
 * command() hands out sequence numbers in the order in which the steps are built.
 */
#include "firmware/strategies/ClassicStrategy.h"

#include "firmware/engine/LogStep.h"
#include "firmware/engine/PerformMultiStep.h"
#include "firmware/steps/ClassicConnectionStep.h"
#include "firmware/steps/ClassicDisconnectStep.h"
#include "firmware/steps/ClassicSendCommandStep.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "firmware/strategies/V1Bootloader.h"
#include "link/protocol/ApiV1Processor.h"

#include <chrono>
#include <utility>

namespace firmware_updater {

namespace {

using namespace v1_bootloader;

constexpr std::chrono::seconds restartTime(5);

std::unique_ptr<Step> log(std::string text)
{
    return std::make_unique<LogStep>(std::move(text));
}

}  // namespace

ClassicStrategy::ClassicStrategy(const std::string& address, const Bytes& image, const std::string& discoveryString)
    : classicManager_(std::make_unique<ClassicBTManager>()), apiProcessor_(std::make_shared<kuldar::ApiV1Processor>())
{
    // Checked before any step exists: a refused image leaves nothing behind.
    const std::vector<Bytes> pages = numberedPages(image, firstPageNumber);
    addStep(log("Classic strategy start"));
    addStep(bootloader(address, discoveryString));
    addStep(log(std::to_string(pages.size())));
    for (const Bytes& page : pages) {
        // The two commands of the opening group have taken the sequence numbers 0 and 1, so the
        // first page command carries 2.
        addStep(command(address, bootloaderDevice, writePage, page));
        addStep(log("FWU page written"));
    }
    addStep(std::make_unique<ClassicDisconnectStep>(classicManager_.get(), address));
    addStep(log("FWU disconnected"));
    addStep(std::make_unique<WaitForTimeoutStep>(restartTime));
    addStep(log("FWU Update Complete"));
}

ClassicStrategy::~ClassicStrategy()
{
    // Called here because the manager and the codec are members of this class: they are destroyed
    // before the base class's destructor runs, which would be too late to remove the steps.
    Strategy::cleanup();
}

std::unique_ptr<PerformMultiStep> ClassicStrategy::bootloader(const std::string& address,
                                                              const std::string& discoveryString)
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(std::make_unique<ClassicConnectionStep>(classicManager_.get(), address, discoveryString));
    group->addStep(command(address, coreDevice, enterBootloader, {}));
    // Must stay between the two commands: the next one is addressed to the bootloader device,
    // which can answer only once the robot has made the jump.
    group->addStep(std::make_unique<WaitForTimeoutStep>(pauseAfterJump));
    group->addStep(log("FWU jumped to bootloader"));
    group->addStep(command(address, bootloaderDevice, beginReflash, {}));
    group->addStep(log("FWU prepared for reflash"));
    return group;
}

std::unique_ptr<Step> ClassicStrategy::command(const std::string& address, uint8_t deviceId, uint8_t commandId,
                                               Bytes payload)
{
    // The number is taken when the step is built, not when it runs, so commands have to be built
    // in the order in which they are queued.
    return std::make_unique<ClassicSendCommandStep>(classicManager_.get(), address, apiProcessor_.get(), deviceId,
                                                    commandId, sequenceNumber_++, std::move(payload));
}

std::unique_ptr<Strategy> ClassicStrategy::build(const StrategyRequest& request)
{
    return std::make_unique<ClassicStrategy>(request.identity, imageToWrite(request.images), request.discoveryString);
}

}  // namespace firmware_updater
