/*
 * Turns an image and its init packet into an ordered step list for a DFU update. The constructor
 * binds the init packet to the device name, then queues two groups, one that moves the device into
 * its bootloader and one that transfers the image, followed by the activation steps. Both groups
 * and the DFU helper share one CentralManager and address the device by name.
 */
#include "firmware/strategies/PulsetapsStrategy.h"

#include "firmware/engine/PerformMultiStep.h"
#include "firmware/steps/VD1JumpToBootloaderStep.h"
#include "firmware/steps/VD1WriteInitDFUStep.h"
#include "firmware/steps/VD1WriteStartDFUStep.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "link/init/FirmwareBinding.h"
#include "link/protocol/ApiV21Processor.h"

#include <utility>

namespace firmware_updater {

PulsetapsStrategy::PulsetapsStrategy(std::string name, const Bytes& image, Bytes initPacket, uint32_t throttle,
                                     std::chrono::seconds delay, std::string discoveryString)
    : name_(std::move(name)), apiProcessor_(std::make_shared<kuldar::ApiV21Processor>()),
      centralManager_(std::make_shared<CentralManager>()),
      dfu_(centralManager_, name_, std::move(discoveryString), throttle), throttle_(throttle), delay_(delay)
{
    // Binding comes before any step is queued, so a packet that cannot be bound ends construction
    // here, and transfer() takes over the bound bytes.
    initPacket = kuldar::FirmwareBinding::installed().bind(std::move(initPacket), name_);
    addStep(logLine("FWU Starting PulsetapsStrategy"));
    addStep(logLine("FWU Updating PulseTaps " + name_ + " with Throttle: " + std::to_string(throttle_) +
                    "; and Delay: " + std::to_string(delay_.count())));
    addStep(logLine("FWU Init Connection"));
    addStep(switchToBootloader());
    addStep(transfer(image, std::move(initPacket)));
    // Activation goes into the strategy's own list, after the transfer group, so a restart of that
    // group does not include it.
    dfu_.addActivation(*this);
    addStep(logLine("FWU PulsetapsStrategy Completed!"));
}

std::unique_ptr<PerformMultiStep> PulsetapsStrategy::switchToBootloader()
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(dfu_.connect());
    dfu_.addMainApplication(*group);
    // Raised before use: the counter starts at 0, so the jump command carries number 1.
    ++sequenceNumber_;
    group->addStep(std::make_unique<VD1JumpToBootloaderStep>(centralManager_, name_, sequenceNumber_, apiProcessor_));
    return group;
}

std::unique_ptr<PerformMultiStep> PulsetapsStrategy::transfer(const Bytes& image, Bytes initPacket) const
{
    auto group = std::make_unique<PerformMultiStep>();
    // The group connects for itself, so that starting it over after a lost link does not depend on
    // the earlier group.
    group->addStep(dfu_.connect());
    dfu_.addControlPointSetUp(*group);
    auto start = std::make_unique<PerformMultiStep>();
    start->addStep(logLine("FWU About to write start DFU"));
    start->addStep(std::make_unique<VD1WriteStartDFUStep>(centralManager_, name_, static_cast<uint32_t>(image.size())));
    group->addStep(std::move(start));
    group->addStep(logLine("Waiting 10 seconds before starting..."));
    // The pause belongs between the start packet, which carries only the image's size, and the
    // init packet.
    group->addStep(std::make_unique<WaitForTimeoutStep>(delay_));
    group->addStep(std::make_unique<VD1WriteInitDFUStep>(centralManager_, name_, std::move(initPacket)));
    dfu_.addImageTransfer(*group, image);
    return group;
}

void PulsetapsStrategy::cleanup()
{
    centralManager_->disconnectPeripheralNamed(name_);
    Strategy::cleanup();
}

std::unique_ptr<Strategy> PulsetapsStrategy::build(const StrategyRequest& request)
{
    const NordicDfuSteps::Pacing pacing = NordicDfuSteps::pacingOf(request);
    return std::make_unique<PulsetapsStrategy>(request.identity, request.images.at(0), request.images.at(1),
                                               pacing.throttle, pacing.delay, request.discoveryString);
}

}  // namespace firmware_updater
