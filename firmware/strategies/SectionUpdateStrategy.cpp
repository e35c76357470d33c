/*
 * Builds the step groups for updating a processor through API commands, leaving the resets to the
 * derived class. A strategy marks the processors, adds an update for each one that has an image,
 * and clears each mark. An update runs through set-up, prepare, pages, completion and a final
 * reconnection. All steps work with one CentralManager and one API processor, and each command
 * takes its number from a shared counter when it is made, so steps must be created in the order
 * they will run.
 */
#include "firmware/strategies/SectionUpdateStrategy.h"

#include "firmware/engine/LogStep.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/CheckApplicationTypeStep.h"
#include "firmware/steps/ConnectToPeripheralByNameStep.h"
#include "firmware/steps/QVXSendCommandIfInApplicationStep.h"
#include "firmware/steps/QVXSendCommandStep.h"
#include "firmware/steps/SetNotifyOnCharacteristicStep.h"
#include "firmware/steps/WaitForCharacteristicStep.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "link/init/FirmwareBinding.h"
#include "link/protocol/ApiV21Processor.h"

#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t target = 0x11;
constexpr uint8_t source = 0x01;
constexpr uint8_t firmwareDevice = 0x1D, systemInfo = 0x11;
constexpr uint8_t currentApplication = 0x15, clearPending = 0x26, writeConfigBlock = 0x2B;
// Commands and the messages that answer them: prepare is answered by ready, writePage by
// pageWritten, and complete by completed.
constexpr uint8_t prepare = 0x27, ready = 0x1F, writePage = 0x29, pageWritten = 0x2A, complete = 0x22,
                  completed = 0x23;
// Second byte of the answers to a page and to the completion, after the processor id; an answer
// with another value does not match what is awaited.
constexpr uint8_t done = 0x01;
constexpr uint8_t setPending = 0x1A;

}  // namespace

SectionUpdateStrategy::SectionUpdateStrategy(std::string name, std::chrono::seconds delay, std::string discoveryString,
                                             std::string logPrefix)
    : name_(std::move(name)), discoveryString_(std::move(discoveryString)),
      apiProcessor_(std::make_shared<kuldar::ApiV21Processor>()), centralManager_(std::make_shared<CentralManager>()),
      delay_(delay), logPrefix_(std::move(logPrefix))
{
}

// The disconnect comes before the base class drops the remaining steps, and finds the robot by the
// same name the connect steps use.
void SectionUpdateStrategy::cleanup()
{
    centralManager_->disconnectPeripheralNamed(name_);
    Strategy::cleanup();
}

std::optional<SectionImage> SectionUpdateStrategy::readImage(const Bytes& image, const Bytes& metadata)
{
    // One missing file is enough to skip the processor without an error; files that are present
    // but malformed raise from the SectionImage constructor instead.
    if (image.empty() || metadata.empty()) {
        return std::nullopt;
    }
    return SectionImage(image, metadata);
}

std::unique_ptr<Step> SectionUpdateStrategy::log(std::string text)
{
    return std::make_unique<LogStep>(std::move(text));
}

std::unique_ptr<Step> SectionUpdateStrategy::connect() const
{
    return std::make_unique<ConnectToPeripheralByNameStep>(centralManager_, name_, discoveryString_);
}

// The wait has to come first, since notifications can only be switched on for a characteristic
// that has been discovered. Groups whose commands wait for a message depend on these
// notifications.
void SectionUpdateStrategy::addCharacteristic(PerformMultiStep& group) const
{
    group.addStep(std::make_unique<WaitForCharacteristicStep>(centralManager_, name_, gatt::apiCharacteristic, false));
    group.addStep(std::make_unique<SetNotifyOnCharacteristicStep>(centralManager_, name_, gatt::apiCharacteristic));
}

std::unique_ptr<PerformMultiStep> SectionUpdateStrategy::connectingGroup(std::string line) const
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(log(std::move(line)));
    group->addStep(connect());
    addCharacteristic(*group);
    return group;
}

// Sends without waiting for a message: the false and the zeros after it stand where
// commandAwaiting() passes the awaited device, message and payload. The number is fixed when the
// step is made, so a repeated step keeps it. The counter has 8 bits and goes from 255 back to 0,
// which a long image reaches, as each page takes a number.
std::unique_ptr<Step> SectionUpdateStrategy::command(const std::string& label, uint8_t deviceId, uint8_t commandId,
                                                     Bytes payload)
{
    return std::make_unique<QVXSendCommandStep>(centralManager_, name_, label, gatt::apiCharacteristic, apiProcessor_,
                                                deviceId, commandId, ++sequenceNumber_, std::move(payload), target,
                                                source, false, 0, 0, Bytes{});
}

std::unique_ptr<Step> SectionUpdateStrategy::commandAwaiting(const std::string& label, uint8_t deviceId,
                                                             uint8_t commandId, Bytes payload, uint8_t messageId,
                                                             Bytes expected)
{
    // The device id is passed twice, as the receiver of the command and as the device whose
    // message is awaited.
    return std::make_unique<QVXSendCommandStep>(centralManager_, name_, label, gatt::apiCharacteristic, apiProcessor_,
                                                deviceId, commandId, ++sequenceNumber_, std::move(payload), target,
                                                source, true, deviceId, messageId, std::move(expected));
}

std::unique_ptr<Step> SectionUpdateStrategy::commandIfIn(uint8_t application, const std::string& label,
                                                         uint8_t deviceId, uint8_t commandId, Bytes payload,
                                                         bool disconnect)
{
    return std::make_unique<QVXSendCommandIfInApplicationStep>(centralManager_, name_, label, gatt::apiCharacteristic,
                                                               apiProcessor_, application, deviceId, commandId,
                                                               ++sequenceNumber_, std::move(payload), target, source,
                                                               disconnect);
}

// Takes a number from the same counter as the commands, so it too must be made at its place in the
// list.
std::unique_ptr<Step> SectionUpdateStrategy::checkApplication(uint8_t application, const std::string& label)
{
    return std::make_unique<CheckApplicationTypeStep>(centralManager_, name_, label, gatt::apiCharacteristic,
                                                      apiProcessor_, application, firmwareDevice, currentApplication,
                                                      ++sequenceNumber_, target, source);
}

uint8_t SectionUpdateStrategy::bindingKey() const
{
    return kuldar::FirmwareBinding::installed().keyFor(name_);
}

// Each entry of `processors` is a processor id and becomes one payload byte, so {1, 2} marks both
// processors with a single command.
void SectionUpdateStrategy::addMarkingGroup(const std::string& setLabel, Bytes processors)
{
    auto group = connectingGroup(logPrefix_ + " | Connecting");
    group->addStep(log(logPrefix_ + " | Flags | Setting"));
    group->addStep(commandIfIn(mainApplication, setLabel, firmwareDevice, setPending, std::move(processors)));
    group->addStep(log(logPrefix_ + " | Flags | Writing Config Block"));
    group->addStep(
        commandIfIn(mainApplication, "MAIN APP CHECK >> WRITE CONFIG BLOCK", systemInfo, writeConfigBlock, {}));
    group->addStep(log(logPrefix_ + " | Flags | Complete"));
    addStep(std::move(group));
}

// This group does not connect. It runs on the link left by the group before it, which is the
// marking group, another clearing group or the final reconnection of an update.
void SectionUpdateStrategy::addClearingGroup(const std::string& prefix, const std::string& clearLabel,
                                             uint8_t processorId)
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(log(prefix + " | Flags | Clearing"));
    group->addStep(command(clearLabel, firmwareDevice, clearPending, {processorId}));
    group->addStep(log(prefix + " | Flags | Writing Config Block"));
    group->addStep(command("WRITE CONFIG BLOCK", systemInfo, writeConfigBlock, {}));
    group->addStep(log(prefix + " | Flags | Complete"));
    addStep(std::move(group));
}

// Calls the derived class's resets through virtual methods, so it may be called from a derived
// constructor's body, as QVXStrategy does, but not from this class's constructor, where the
// overrides are not yet in place.
void SectionUpdateStrategy::addProcessorUpdate(const std::string& prefix, uint8_t processorId,
                                               const SectionImage& image)
{
    addStep(log(prefix + " | Start"));
    addSetupGroup(prefix, processorId);
    addPrepareGroup(prefix, processorId, image);
    addPages(prefix, processorId, image);
    addCompletionGroup(prefix, processorId);
    addFinalGroup(prefix);
    addStep(log(prefix + " | Complete"));
}

void SectionUpdateStrategy::addSetupGroup(const std::string& prefix, uint8_t processorId)
{
    auto group = connectingGroup(prefix + " | Setup | Connecting");
    group->addStep(log(prefix + " | Setup | Checking Current App and Reseting at Start"));
    // Added without a null check, so startReset() must return a step; only endReset() may return
    // null.
    group->addStep(startReset(processorId));
    addStep(std::move(group));
}

void SectionUpdateStrategy::addPrepareGroup(const std::string& prefix, uint8_t processorId, const SectionImage& image)
{
    const std::string step = prefix + " | FWU Process | Prepare and Configure";
    const std::string metadata = step + " | Metadata Preparation";
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(log(prefix + " | Setup | Reconnecting at Start"));
    // The start reset may have ended the link, so this group connects again. It does not use
    // connectingGroup() because the delay has to fall between the connection and the wait for the
    // characteristic.
    group->addStep(connect());
    group->addStep(log(prefix + " | FWU Process | Connection Delay"));
    group->addStep(std::make_unique<WaitForTimeoutStep>(delay_));
    addCharacteristic(*group);
    // Any command the derived class adds here is numbered before the prepare command, matching the
    // order in which they run.
    addBeforePrepare(*group);
    group->addStep(log(step + " | Start"));
    group->addStep(log(metadata + " | Version: " + std::to_string(image.version())));
    group->addStep(log(metadata + " | Section 1 | File Address: " + std::to_string(image.section1FileAddress()) +
                       " | Flash Address: " + std::to_string(image.section1FlashAddress())));
    group->addStep(log(metadata + " | Section 2 | File Address: " + std::to_string(image.section2FileAddress()) +
                       " | Flash Address: " + std::to_string(image.section2FlashAddress())));
    group->addStep(log(step + " | Send Prepare"));
    // The empty expectation accepts a ready message whatever its payload. The block is bound while
    // the list is built, so a failure to find the robot's key surfaces at construction and not
    // during the transfer.
    group->addStep(commandAwaiting("SEND PREPARE AND WAIT FOR READY ASYNC", firmwareDevice, prepare,
                                   image.preparePayload(processorId, bindingKey()), ready, {}));
    group->addStep(log(step + " | Complete"));
    addStep(std::move(group));
}

void SectionUpdateStrategy::addPages(const std::string& prefix, uint8_t processorId, const SectionImage& image)
{
    const std::string sendImage = prefix + " | FWU Process | Send Image";
    addStep(log(sendImage + " | Start"));
    addStep(log(sendImage + " | Chunking | Section 1"));
    // The pages are cut now, while the list is built; the chunking lines around this call are only
    // log steps that appear later, when the list runs.
    const auto section1 = image.pages(1, processorId);
    addStep(log(sendImage + " | Chunking | Section 2"));
    const auto section2 = image.pages(2, processorId);
    addStep(log(sendImage + " | Perform | Section 1"));
    // Section 1 goes completely before section 2. The two are numbered separately in the log, so
    // the chunk count starts again at 1.
    addSectionPages(prefix, processorId, section1);
    addStep(log(sendImage + " | Perform | Section 2"));
    addSectionPages(prefix, processorId, section2);
}

// Each page is a group of its own that connects first, so that a page whose link dropped is sent
// again, with the same number, once the robot is back.
void SectionUpdateStrategy::addSectionPages(const std::string& prefix, uint8_t processorId,
                                            const std::vector<SectionImage::Page>& pages)
{
    const std::string sendImage = prefix + " | FWU Process | Send Image";
    const std::string of = " of " + std::to_string(pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string address = std::to_string(pages[k].address);
        const std::string number = std::to_string(k + 1);
        auto group = std::make_unique<PerformMultiStep>();
        // The logged size includes the 5 bytes of processor id and flash address, so a full
        // 256-byte page shows as 261.
        group->addStep(log(sendImage + " | Payload Size: " + std::to_string(pages[k].payload.size())));
        group->addStep(log(sendImage + " | Sending Image Address: " + address + " | Image Chunk " + number + of));
        group->addStep(connect());
        // The next page's group is reached only after the robot reports this page as written for
        // this processor, which keeps the pages in address order.
        group->addStep(commandAwaiting("SEND PAGE AND WAIT FOR WRITE ASYNC", firmwareDevice, writePage,
                                       pages[k].payload, pageWritten, {processorId, done}));
        group->addStep(log(sendImage + " | Sent Image Address: " + address + " | Image Chunk: " + number + of));
        addStep(std::move(group));
    }
}

void SectionUpdateStrategy::addCompletionGroup(const std::string& prefix, uint8_t processorId)
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(log(prefix + " | FWU Process | Send Image | Complete"));
    group->addStep(log(prefix + " | FWU Process | Send Complete"));
    // The robot must answer with this processor's id and the done value before an end reset is
    // sent; resetting earlier would cut off the completion.
    group->addStep(commandAwaiting("SEND COMPLETE AND WAIT FOR COMPLETE ASYNC", firmwareDevice, complete, {processorId},
                                   completed, {processorId, done}));
    group->addStep(log(prefix + " | FWU Process | Complete"));
    // Asked for only after the complete command was made, so that the reset gets the later number.
    // For a null result both the log line and the step are left out.
    if (auto reset = endReset(processorId)) {
        group->addStep(log(prefix + " | FWU Process |  Checking Current App and Reseting at End"));
        group->addStep(std::move(reset));
    }
    addStep(std::move(group));
}

void SectionUpdateStrategy::addFinalGroup(const std::string& prefix)
{
    // Connects and switches notifications on again, because an end reset drops the link and the
    // clearing group that follows in QVXStrategy sends its commands without connecting.
    addStep(connectingGroup(prefix + " | Final | Reconnecting at End"));
}

}  // namespace firmware_updater
