/*
 * Builds the whole update of a first-generation robot as a step list in the constructor: one
 * preparation group, one group for each page, then the disconnection that ends it. The image is
 * cut and numbered first, since that can fail. The groups share the central manager, and the
 * preparation and the pages share one codec. Sequence numbers are drawn only by the preparation,
 * in the order in which its commands are built.
 */
#include "firmware/strategies/V1Strategy.h"

#include "firmware/engine/LogStep.h"
#include "firmware/engine/PerformMultiStep.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/DisconnectStep.h"
#include "firmware/steps/SendCommandStep.h"
#include "firmware/steps/SetNotifyOnCharacteristicStep.h"
#include "firmware/steps/V1ConnectionStep.h"
#include "firmware/steps/V1WriteSTPageStep.h"
#include "firmware/steps/WaitForCharacteristicStep.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "firmware/steps/WriteCharacteristicStep.h"
#include "firmware/strategies/V1Bootloader.h"
#include "link/protocol/ApiV1Processor.h"

#include <chrono>
#include <utility>

namespace firmware_updater {

namespace {

using namespace v1_bootloader;

constexpr uint8_t anyNode = 0xFF;
// Version 1 frames carry no flags: the value only marks the packet as built by the strategy.
constexpr uint8_t unusedFlags = 0xFF;
constexpr std::chrono::seconds preparationTimeout(10);
// The hyphen is part of the match, which is case-sensitive: "Kuldar-AB" has the prefix, "Kuldar"
// and "kuldar-AB" do not.
constexpr char kuldarPrefix[] = "Kuldar-";

std::unique_ptr<Step> log(std::string text)
{
    return std::make_unique<LogStep>(std::move(text));
}

}  // namespace

V1Strategy::V1Strategy(std::string name, const Bytes& image, std::string discoveryString)
    : name_(std::move(name)), discoveryString_(std::move(discoveryString)),
      centralManager_(std::make_shared<CentralManager>()), processor_(std::make_shared<kuldar::ApiV1Processor>())
{
    // Checked before any step exists: a refused image leaves nothing behind.
    const std::vector<Bytes> pages = numberedPages(image, firstPageNumber(name_));
    addStep(log("FWU v1 strategy start"));
    addStep(preparation());
    addStep(log(std::to_string(pages.size())));
    // build() has already refused an empty image, so this line is reached only when the
    // constructor is called directly with one.
    if (pages.empty()) {
        addStep(log("FWU image page size is zero"));
    }
    for (const Bytes& page : pages) {
        addStep(pageWrite(page));
    }
    // Must stay behind the last page, because letting the robot go is what makes it restart into
    // the new image.
    addStep(std::make_unique<DisconnectStep>(centralManager_, name_));
    addStep(log("FWU disconnected"));
}

// The start page also limits the image size: from 6 there is room for 250 pages (512000 bytes),
// from 8 for 248 (507904 bytes).
uint8_t V1Strategy::firstPageNumber(const std::string& name)
{
    return name.starts_with(kuldarPrefix) ? 6 : 8;
}

// Waits for the command characteristic, then the response one, and turns on notifications only
// once the latter has been found. The two texts let the log tell the preparation from a page
// write.
void V1Strategy::addCharacteristicSteps(PerformMultiStep& group, const char* commandLine,
                                        const char* responseLine) const
{
    group.addStep(std::make_unique<WaitForCharacteristicStep>(centralManager_, name_, gatt::v1ApiCommand, true));
    group.addStep(log(commandLine));
    group.addStep(std::make_unique<WaitForCharacteristicStep>(centralManager_, name_, gatt::v1ApiResponse, true));
    group.addStep(log(responseLine));
    group.addStep(std::make_unique<SetNotifyOnCharacteristicStep>(centralManager_, name_, gatt::v1ApiResponse));
}

// The prepare packet is encoded here, once: its sequence number is the strategy's, and the codec
// remembers which command the number belongs to.
std::unique_ptr<PerformMultiStep> V1Strategy::preparation()
{
    auto group = std::make_unique<PerformMultiStep>();
    // Any connection still open is dropped first, so the preparation starts from a fresh one.
    group->addStep(std::make_unique<DisconnectStep>(centralManager_, name_));
    group->addStep(std::make_unique<V1ConnectionStep>(centralManager_, name_, discoveryString_));
    addCharacteristicSteps(*group, "FWU found command characteristic", "FWU found response characteristic");
    group->addStep(log("FWU set notify on response step characteristic"));
    // Takes sequence number 0 and leaves 1 for the prepare packet below; swapping the two blocks
    // would swap their numbers.
    group->addStep(std::make_unique<SendCommandStep>(centralManager_, name_, gatt::v1ApiCommand, processor_,
                                                     coreDevice, enterBootloader, sequenceNumber_++, Bytes{},
                                                     anyNode, anyNode));
    group->addStep(log("FWU jumped to bootloader"));
    // Steps run in order, so this pause keeps the prepare packet from being written while the
    // robot is still on its way into the bootloader.
    group->addStep(std::make_unique<WaitForTimeoutStep>(pauseAfterJump));
    group->addStep(log("FWU paused for timeout"));
    const Bytes prepare =
        processor_->encode(unusedFlags, bootloaderDevice, beginReflash, sequenceNumber_++, {}, anyNode, anyNode);
    group->addStep(std::make_unique<WriteCharacteristicStep>(centralManager_, name_, gatt::v1ApiCommand, prepare,
                                                             false, false, preparationTimeout));
    group->addStep(log("FWU prepared for reflash"));
    return group;
}

// The page already carries its number as its first byte, so a full page arrives here with 2049
// bytes. Each page has its own group with a connection at the front, so a link lost between pages
// is made again before the next write.
std::unique_ptr<PerformMultiStep> V1Strategy::pageWrite(Bytes numberedPage) const
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(std::make_unique<V1ConnectionStep>(centralManager_, name_, discoveryString_));
    group->addStep(log("FWU ST CONNECTED"));
    addCharacteristicSteps(*group, "FWU ST COMMAND", "FWU ST RESPONSE");
    group->addStep(std::make_unique<V1WriteSTPageStep>(centralManager_, processor_, name_, std::move(numberedPage)));
    group->addStep(log("FWU page written"));
    return group;
}

void V1Strategy::cleanup()
{
    centralManager_->disconnectPeripheralNamed(name_);
    Strategy::cleanup();
}

// Only the first image is used. imageToWrite() raises for a missing or empty one before a strategy
// is made.
std::unique_ptr<Strategy> V1Strategy::build(const StrategyRequest& request)
{
    return std::make_unique<V1Strategy>(request.identity, imageToWrite(request.images), request.discoveryString);
}

}  // namespace firmware_updater
