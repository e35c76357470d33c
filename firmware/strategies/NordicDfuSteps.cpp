/*
 * Builds the parts of a Nordic legacy DFU transfer as steps and appends them to the group or
 * strategy the caller passes in; the robot is reached only when those steps run. Commands go to
 * the control point and image bytes to the packet characteristic, and the robot's answers are
 * awaited on the control point, so its notifications must be on before a transfer. throttle_ is
 * both the number sent in the receipt request and the number of pieces in a chunk, and the two
 * must agree for receipts to fall on the ends of chunks.
 */
#include "firmware/strategies/NordicDfuSteps.h"

#include "firmware/engine/LogStep.h"
#include "firmware/engine/PerformMultiStep.h"
#include "firmware/engine/Strategy.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/SetNotifyOnCharacteristicStep.h"
#include "firmware/steps/VD1ConnectionStep.h"
#include "firmware/steps/VD1JumpToMainAppStep.h"
#include "firmware/steps/VD1WriteValidateDFUStep.h"
#include "firmware/steps/WaitForCharacteristicStep.h"
#include "firmware/steps/WaitForCharacteristicUpdateStep.h"
#include "firmware/steps/WriteCharacteristicStep.h"

#include <stdexcept>
#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t receiptRequestCode = 0x08;
// Also expected back as the second byte of the answer that addActivation() waits for.
constexpr uint8_t receiveImage = 0x03;
constexpr uint8_t activateAndReset = 0x05;
constexpr uint8_t receiptCode = 0x11;
constexpr std::chrono::seconds writeTimeout(10);

// Puts the code first and then the value, lowest byte first: code 0x11 with 1000 (0x3E8) gives 11
// E8 03 00 00.
Bytes littleEndian32(uint8_t first, uint32_t value)
{
    Bytes bytes{first};
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

}  // namespace

std::unique_ptr<Step> logLine(std::string text)
{
    return std::make_unique<LogStep>(std::move(text));
}

NordicDfuSteps::Pacing NordicDfuSteps::pacingOf(const StrategyRequest& request)
{
    if (request.throttle < 0 || request.delay < 0) {
        throw std::invalid_argument("throttle and delay must not be negative");
    }
    return {static_cast<uint32_t>(request.throttle), std::chrono::seconds(request.delay)};
}

NordicDfuSteps::NordicDfuSteps(std::shared_ptr<CentralManager> centralManager, std::string name,
                               std::string discoveryString, uint32_t throttle)
    : centralManager_(std::move(centralManager)), name_(std::move(name)),
      discoveryString_(std::move(discoveryString)), throttle_(throttle)
{
}

// A throttle of 12 gives 08 0C 00 00 00.
Bytes NordicDfuSteps::receiptRequest(uint32_t throttle)
{
    return littleEndian32(receiptRequestCode, throttle);
}

Bytes NordicDfuSteps::receipt(uint32_t total)
{
    return littleEndian32(receiptCode, total);
}

std::unique_ptr<Step> NordicDfuSteps::connect() const
{
    return std::make_unique<VD1ConnectionStep>(centralManager_, name_, discoveryString_);
}

void NordicDfuSteps::addMainApplication(PerformMultiStep& group) const
{
    group.addStep(std::make_unique<VD1JumpToMainAppStep>(centralManager_, name_));
    group.addStep(connect());
}

// The wait comes first because notifications can be switched on only for a characteristic that has
// been discovered.
void NordicDfuSteps::addControlPointSetUp(PerformMultiStep& group) const
{
    group.addStep(std::make_unique<WaitForCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint, true));
    group.addStep(logLine("FWU Found control point characteristic"));
    group.addStep(std::make_unique<SetNotifyOnCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint));
    group.addStep(logLine("FWU Notify on DFU control point set"));
}

void NordicDfuSteps::addImageTransfer(PerformMultiStep& group, const Bytes& image) const
{
    group.addStep(logLine("FWU Using throttle value: " + std::to_string(throttle_)));
    // Confirmed before the group goes on, so the robot has taken the receipt interval before any
    // image byte is sent.
    group.addStep(std::make_unique<WriteCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint,
                                                            receiptRequest(throttle_), false, false, writeTimeout));
    group.addStep(logLine("FWU Wrote set throttle request"));
    // Written with response, but the step does not wait for the confirmation, so the first chunk
    // can follow directly.
    group.addStep(std::make_unique<WriteCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint,
                                                            Bytes{receiveImage}, true, false, writeTimeout));
    group.addStep(logLine("FWU Wrote set packet mode to receive firmware image"));
    addImageChunks(group, image);
    group.addStep(logLine("FWU All image chunks sent"));
}

// A receipt follows every chunk but the last: the bootloader answers the last one with the end
// of the transfer instead.
void NordicDfuSteps::addImageChunks(PerformMultiStep& group, const Bytes& image) const
{
    // Sized so that one chunk holds exactly `throttle` pieces: 12 pieces of 20 bytes make 240.
    const std::vector<Bytes> chunks = chunkBytes(image, std::size_t{throttle_} * WriteCharacteristicStep::pieceSize);
    uint32_t sent = 0;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        // The pieces of a chunk go out without response, so the receipt awaited after the chunk is
        // what holds back the next one. The last argument marks them as image data, which makes a
        // failure end the update.
        group.addStep(std::make_unique<WriteCharacteristicStep>(centralManager_, name_, gatt::dfuPacket, chunks[i],
                                                                true, true, writeTimeout, true));
        // Receipts carry the total so far, not the size of the chunk. For 500 bytes at a throttle
        // of 12 the chunks are 240, 240 and 20 bytes; the receipts awaited are for 240 and 480,
        // and none follows the third chunk.
        sent += static_cast<uint32_t>(chunks[i].size());
        if (i + 1 < chunks.size()) {
            group.addStep(logLine("FWU WaitForCharacteristicUpdateStep"));
            // The receipt has to match the total byte for byte. A robot that counted fewer bytes
            // sends another value, and the wait then runs into its fatal time-out.
            group.addStep(std::make_unique<WaitForCharacteristicUpdateStep>(centralManager_, name_,
                                                                            gatt::dfuControlPoint, receipt(sent)));
        }
        group.addStep(
            logLine("FWU Wrote image chunk: " + std::to_string(i + 1) + " of " + std::to_string(chunks.size())));
    }
}

// Activating is the last word on the image: a refused activation must end the update, not be
// passed over as an ordinary step's failure would be.
void NordicDfuSteps::addActivation(Strategy& strategy) const
{
    // Queued first, so that neither validation nor activation is requested before the robot has
    // answered the receive-image request with exactly these bytes.
    strategy.addStep(std::make_unique<WaitForCharacteristicUpdateStep>(centralManager_, name_, gatt::dfuControlPoint,
                                                                       Bytes{0x10, receiveImage, 0x01}));
    strategy.addStep(std::make_unique<VD1WriteValidateDFUStep>(centralManager_, name_));
    // The final argument marks this write as image data although it carries a command. A refused
    // write is otherwise reported as not fatal, and this mark is what makes it end the update.
    strategy.addStep(std::make_unique<WriteCharacteristicStep>(centralManager_, name_, gatt::dfuControlPoint,
                                                               Bytes{activateAndReset}, false, false, writeTimeout,
                                                               true));
    strategy.addStep(logLine("FWU Wrote set packet mode activate and reset"));
}

}  // namespace firmware_updater
