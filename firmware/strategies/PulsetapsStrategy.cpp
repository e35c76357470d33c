#include "firmware/strategies/PulsetapsStrategy.h"

#include "firmware/engine/LogStep.h"
#include "firmware/engine/PerformMultiStep.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/SetNotifyOnCharacteristicStep.h"
#include "firmware/steps/VD1ConnectionStep.h"
#include "firmware/steps/VD1JumpToBootloaderStep.h"
#include "firmware/steps/VD1JumpToMainAppStep.h"
#include "firmware/steps/VD1WriteInitDFUStep.h"
#include "firmware/steps/VD1WriteStartDFUStep.h"
#include "firmware/steps/VD1WriteValidateDFUStep.h"
#include "firmware/steps/WaitForCharacteristicStep.h"
#include "firmware/steps/WaitForCharacteristicUpdateStep.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "firmware/steps/WriteCharacteristicStep.h"
#include "link/init/FirmwareBinding.h"
#include "link/protocol/ApiV21Processor.h"

#include <stdexcept>
#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t receiptRequest = 0x08;
constexpr uint8_t receiveImage = 0x03;
constexpr uint8_t activateAndReset = 0x05;
constexpr uint8_t receipt = 0x11;
constexpr std::chrono::seconds writeTimeout(10);

Bytes littleEndian32(uint8_t first, uint32_t value)
{
    Bytes bytes{first};
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

std::unique_ptr<Step> log(std::string text)
{
    return std::make_unique<LogStep>(std::move(text));
}

}  // namespace

PulsetapsStrategy::PulsetapsStrategy(std::string name, const Bytes& image, Bytes initPacket, uint32_t throttle,
                                     std::chrono::seconds delay, std::string discoveryString)
    : name_(std::move(name)), discoveryString_(std::move(discoveryString)),
      apiProcessor_(std::make_shared<kuldar::ApiV21Processor>()), centralManager_(std::make_shared<CentralManager>()),
      throttle_(throttle), delay_(delay)
{
    initPacket = kuldar::FirmwareBinding::installed().bind(std::move(initPacket), name_);
    addStep(log("FWU Starting PulsetapsStrategy"));
    addStep(log("FWU Updating PulseTaps " + name_ + " with Throttle: " + std::to_string(throttle_) +
                "; and Delay: " + std::to_string(delay_.count())));
    addStep(log("FWU Init Connection"));
    addStep(switchToBootloader());
    addStep(transfer(image, std::move(initPacket)));
    addClosingSteps();
    addStep(log("FWU PulsetapsStrategy Completed!"));
}

std::unique_ptr<Step> PulsetapsStrategy::connect() const
{
    return std::make_unique<VD1ConnectionStep>(centralManager_, name_, discoveryString_);
}

std::unique_ptr<PerformMultiStep> PulsetapsStrategy::switchToBootloader()
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(connect());
    group->addStep(std::make_unique<VD1JumpToMainAppStep>(centralManager_, name_));
    group->addStep(connect());
    ++sequenceNumber_;
    group->addStep(std::make_unique<VD1JumpToBootloaderStep>(centralManager_, name_, sequenceNumber_, apiProcessor_));
    return group;
}

std::unique_ptr<PerformMultiStep> PulsetapsStrategy::transfer(const Bytes& image, Bytes initPacket) const
{
    auto group = std::make_unique<PerformMultiStep>();
    group->addStep(connect());
    group->addStep(std::make_unique<WaitForCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint, true));
    group->addStep(log("FWU Found control point characteristic"));
    group->addStep(std::make_unique<SetNotifyOnCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint));
    group->addStep(log("FWU Notify on DFU control point set"));
    auto start = std::make_unique<PerformMultiStep>();
    start->addStep(log("FWU About to write start DFU"));
    start->addStep(std::make_unique<VD1WriteStartDFUStep>(centralManager_, name_, static_cast<uint32_t>(image.size())));
    group->addStep(std::move(start));
    group->addStep(log("Waiting 10 seconds before starting..."));
    group->addStep(std::make_unique<WaitForTimeoutStep>(delay_));
    group->addStep(std::make_unique<VD1WriteInitDFUStep>(centralManager_, name_, std::move(initPacket)));
    group->addStep(log("FWU Using throttle value: " + std::to_string(throttle_)));
    group->addStep(std::make_unique<WriteCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint,
                                                             littleEndian32(receiptRequest, throttle_), false, false,
                                                             writeTimeout));
    group->addStep(log("FWU Wrote set throttle request"));
    group->addStep(std::make_unique<WriteCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint,
                                                             Bytes{receiveImage}, true, false, writeTimeout));
    group->addStep(log("FWU Wrote set packet mode to receive firmware image"));
    addImageChunks(*group, image);
    group->addStep(log("FWU All image chunks sent"));
    return group;
}

// A receipt follows every chunk but the last: the bootloader answers the last one with the end
// of the transfer instead.
void PulsetapsStrategy::addImageChunks(PerformMultiStep& group, const Bytes& image) const
{
    const std::vector<Bytes> chunks = chunkBytes(image, std::size_t{throttle_} * WriteCharacteristicStep::pieceSize);
    uint32_t sent = 0;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        group.addStep(std::make_unique<WriteCharacteristicStep>(centralManager_, name_, gatt::dfuPacket, chunks[i],
                                                                true, true, writeTimeout, true));
        sent += static_cast<uint32_t>(chunks[i].size());
        if (i + 1 < chunks.size()) {
            group.addStep(log("FWU WaitForCharacteristicUpdateStep"));
            group.addStep(std::make_unique<WaitForCharacteristicUpdateStep>(centralManager_, name_,
                                                                            gatt::dfuControlPoint,
                                                                            littleEndian32(receipt, sent)));
        }
        group.addStep(log("FWU Wrote image chunk: " + std::to_string(i + 1) + " of " + std::to_string(chunks.size())));
    }
}

// Activating is the last word on the image: a refused activation must end the update, not be
// passed over as an ordinary step's failure would be.
void PulsetapsStrategy::addClosingSteps()
{
    addStep(std::make_unique<WaitForCharacteristicUpdateStep>(centralManager_, name_, gatt::dfuControlPoint,
                                                              Bytes{0x10, receiveImage, 0x01}));
    addStep(std::make_unique<VD1WriteValidateDFUStep>(centralManager_, name_));
    addStep(std::make_unique<WriteCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint,
                                                      Bytes{activateAndReset}, false, false, writeTimeout, true));
    addStep(log("FWU Wrote set packet mode activate and reset"));
}

void PulsetapsStrategy::cleanup()
{
    const auto peripheral = centralManager_->findPeripheralByName(name_);
    if (peripheral && peripheral->getState() == Peripheral::State::connected) {
        peripheral->disconnect(true);
    }
    Strategy::cleanup();
}

std::unique_ptr<Strategy> PulsetapsStrategy::build(const StrategyRequest& request)
{
    if (request.throttle < 0 || request.delay < 0) {
        throw std::invalid_argument("throttle and delay must not be negative");
    }
    return std::make_unique<PulsetapsStrategy>(request.identity, request.images.at(0), request.images.at(1),
                                               static_cast<uint32_t>(request.throttle),
                                               std::chrono::seconds(request.delay), request.discoveryString);
}

}  // namespace firmware_updater
