/*
 * Turns the images of an update into a list of steps, built in full before the robot is reached.
 * The flags message comes first, then the Nordic phase, then the ST phase, and a phase whose
 * images are missing is left out. The sequence number and the pending flags change while the list
 * is being built, so the order of calls here decides which values each step is given.
 */
#include "firmware/strategies/TwoProcessorStrategy.h"

#include "firmware/engine/PerformMultiStep.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/SendCommandStep.h"
#include "firmware/steps/SetNotifyOnCharacteristicStep.h"
#include "firmware/steps/StartStDfuStep.h"
#include "firmware/steps/VD1SetPendingUpdateFlagsStep.h"
#include "firmware/steps/VD1WriteInitDFUStep.h"
#include "firmware/steps/VD1WriteSTPageStep.h"
#include "firmware/steps/VD1WriteStartDFUStep.h"
#include "firmware/steps/WaitForApiResponseStep.h"
#include "firmware/steps/WaitForCharacteristicStep.h"
#include "firmware/steps/WaitForDisconnectionStep.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "link/init/FirmwareBinding.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace firmware_updater {

namespace {

constexpr uint8_t firmwareDevice = 0x1D;
constexpr uint8_t startStUpdate = 0x06;
constexpr uint8_t stReady = 0x07;
constexpr uint8_t completeStUpdate = 0x08;
constexpr uint8_t anySequence = 0xFF;
constexpr uint8_t anyProcessor = 0xFF;
constexpr std::chrono::seconds stReadyTimeout(15);
constexpr std::chrono::seconds restartTimeout(60);
constexpr int progressPadding = 20;

// True when every byte is 0xFF, the value erased flash usually reads as; a single other byte makes
// the page one to write. An empty page counts as blank too, since all_of holds for an empty range.
bool isBlank(const Bytes& page)
{
    return std::all_of(page.begin(), page.end(), [](uint8_t byte) { return byte == 0xFF; });
}

}  // namespace

// dfu_ is given the members, not the parameters, because name has been moved from by then. This
// relies on name_ and centralManager_ being declared before dfu_ in the class.
TwoProcessorStrategy::TwoProcessorStrategy(std::string name, std::string discoveryString,
                                           std::shared_ptr<kuldar::ApiProcessor> apiProcessor, uint32_t throttle)
    : name_(std::move(name)), apiProcessor_(std::move(apiProcessor)),
      centralManager_(std::make_shared<CentralManager>()),
      dfu_(centralManager_, name_, std::move(discoveryString), throttle)
{
}

void TwoProcessorStrategy::addPhases(Phases phases)
{
    // The Nordic phase needs both parts: an image without its init packet, or the reverse, leaves
    // the flag unset and the phase out without an error.
    if (!phases.nordicImage.empty() && !phases.initPacket.empty()) {
        pendingFlags_ |= nordicPending;
    }
    if (!phases.stImage.empty()) {
        pendingFlags_ |= stPending;
    }
    // Kept apart because addNordicPhase() clears its flag while building: with both images
    // pendingFlags_ goes from 3 to 2, while pendingFlags() must go on answering 3.
    preparedFlags_ = pendingFlags_;
    addStep(flagsGroup());
    if ((pendingFlags_ & nordicPending) != 0) {
        addNordicPhase(phases);
    }
    if ((pendingFlags_ & stPending) != 0) {
        addStPhase(phases);
    }
}

// Reaches the robot in its main application and tells it the flags as they are now.
std::unique_ptr<PerformMultiStep> TwoProcessorStrategy::flagsGroup()
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(dfu_.connect());
    dfu_.addMainApplication(*group);
    // Raised before use, so the first flags message carries 1; with both images the second carries
    // 2 and the ST start 3. The counter is one byte and goes from 255 back to 0.
    ++sequenceNumber_;
    group->addStep(std::make_unique<VD1SetPendingUpdateFlagsStep>(centralManager_, name_, pendingFlags_,
                                                                  sequenceNumber_, apiProcessor_));
    return group;
}

void TwoProcessorStrategy::addSettling(PerformMultiStep& group, const Phases& phases) const
{
    if (phases.settle) {
        group.addStep(logLine("Waiting 10 seconds before starting..."));
        group.addStep(std::make_unique<WaitForTimeoutStep>(*phases.settle));
    }
}

void TwoProcessorStrategy::addNordicPhase(const Phases& phases)
{
    // Bound while the list is built, so a packet that cannot be bound raises here, before any step
    // has run.
    Bytes initPacket = kuldar::FirmwareBinding::installed().bind(phases.initPacket, name_);
    auto transfer = std::make_unique<PerformMultiStep>();
    transfer->addStep(dfu_.connect());
    dfu_.addControlPointSetUp(*transfer);
    transfer->addStep(std::make_unique<VD1WriteStartDFUStep>(centralManager_, name_,
                                                             static_cast<uint32_t>(phases.nordicImage.size())));
    // The pause sits between the DFU start and the init packet; without a settle time nothing is
    // added.
    addSettling(*transfer, phases);
    transfer->addStep(std::make_unique<VD1WriteInitDFUStep>(centralManager_, name_, std::move(initPacket)));
    dfu_.addImageTransfer(*transfer, phases.nordicImage);
    addStep(std::move(transfer));

    dfu_.addActivation(*this);
    // Activation makes the robot restart, so the old connection has to be seen to end before the
    // flags group connects again. The wait is given 60 seconds.
    addStep(std::make_unique<WaitForDisconnectionStep>(centralManager_, name_, restartTimeout));
    addStep(logLine("FWU Wait for disconnection complete"));
    // Must come before flagsGroup(), which puts the current flags into its message: 3 becomes 2,
    // and 1 becomes 0.
    pendingFlags_ &= ~nordicPending;
    addStep(flagsGroup());
}

void TwoProcessorStrategy::addStPhase(const Phases& phases)
{
    addStep(logLine("FWU Starting the ST Firmware Update"));
    addStep(stStartGroup(phases));
    // An image of 5000 bytes gives pages of 2048, 2048 and 904 bytes.
    const std::vector<Bytes> pages = chunkBytes(phases.stImage, stPageSize);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // A skipped page uses no sequence number but keeps its place: if page 1 of three is blank,
        // the others are still sent with indexes 0 and 2, so the data after the gap does not move.
        if (isBlank(pages[i])) {
            continue;
        }
        auto group = std::make_unique<PerformMultiStep>();
        for (int line = 0; line < progressPadding; ++line) {
            group->addStep(logLine("Progress Padding"));
        }
        group->addStep(dfu_.connect());
        group->addStep(std::make_unique<VD1WriteSTPageStep>(centralManager_, apiProcessor_, name_, sequenceNumber_++,
                                                            pages[i], phases.firstStPage,
                                                            static_cast<uint16_t>(i)));
        addStep(std::move(group));
    }
    ++sequenceNumber_;
    // Added without a connection step of its own, so it relies on the connection left by the last
    // page group, or by the start group when every page was blank.
    addStep(std::make_unique<SendCommandStep>(centralManager_, name_, gatt::apiCharacteristic, apiProcessor_,
                                              firmwareDevice, completeStUpdate, sequenceNumber_, Bytes{},
                                              anyProcessor, anyProcessor));
    addStep(logLine("FWU ST Sent complete DFU"));
}

// The robot back in its main application with its API answers on, the ST processor switched
// into its bootloader, and its word that it is ready.
std::unique_ptr<PerformMultiStep> TwoProcessorStrategy::stStartGroup(const Phases& phases)
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(dfu_.connect());
    addSettling(*group, phases);
    dfu_.addMainApplication(*group);
    group->addStep(std::make_unique<WaitForCharacteristicStep>(centralManager_, name_, gatt::apiCharacteristic, false));
    // Notifications go on before the start command is sent; otherwise the ready message could
    // arrive with nobody listening and the wait below would run out.
    group->addStep(std::make_unique<SetNotifyOnCharacteristicStep>(centralManager_, name_, gatt::apiCharacteristic));
    ++sequenceNumber_;
    group->addStep(std::make_unique<StartStDfuStep>(centralManager_, name_, gatt::apiCharacteristic, apiProcessor_,
                                                    firmwareDevice, startStUpdate, sequenceNumber_, Bytes{0x01}));
    group->addStep(std::make_unique<WaitForApiResponseStep>(centralManager_, name_, gatt::apiCharacteristic,
                                                            firmwareDevice, stReady, anySequence, apiProcessor_,
                                                            Bytes{}, stReadyTimeout));
    return group;
}

void TwoProcessorStrategy::cleanup()
{
    centralManager_->disconnectPeripheralNamed(name_);
    Strategy::cleanup();
}

}  // namespace firmware_updater
