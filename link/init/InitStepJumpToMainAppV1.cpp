#include "link/init/InitStepJumpToMainAppV1.h"

#include "link/util/Log.h"

#include <utility>

namespace kuldar {
namespace {
// Version 1 command: bootloader device 0x01, jump to main 0x04, sequence 0, no data.
constexpr uint8_t kJumpPacket[] = {0xFF, 0xFF, 0x01, 0x04, 0x00, 0x01, 0xF9};
constexpr std::size_t kResponseCodeAt = 2;
}  // namespace

InitStepJumpToMainAppV1::InitStepJumpToMainAppV1(std::shared_ptr<BtLeConnection> connection,
                                                 uint32_t writeHash, uint32_t notificationHash)
    : connection_(std::move(connection)), writeHash_(writeHash), notificationHash_(notificationHash)
{
}

InitStepJumpToMainAppV1::~InitStepJumpToMainAppV1() { stopListening(); }

int32_t InitStepJumpToMainAppV1::perform()
{
    if (!listening_) {
        connection_->addCharacteristicUpdatedListener(this);
        listening_ = true;
    }
    const int32_t result = writeJump();
    if (result < 0) return result;
    answer_.start(*this, *connection_, "InitStepJumpToMainAppV1", [this] { stopListening(); },
                  kPause + RobotWait::kLimit, [this] { return writeJump() >= 0; });
    return result;
}

// May go out again when no answer came: a robot in its main application answers the jump and
// stays there, and one that took the first jump from its bootloader is in its main application
// when the second arrives. Neither restarts, so the link stays up for the answer.
int32_t InitStepJumpToMainAppV1::writeJump()
{
    const int32_t result = connection_->writeCharacteristic(writeHash_, kJumpPacket, sizeof kJumpPacket,
                                                            BtLeConnection::kWithResponse);
    if (result < 0) {
        Log_errorF("InitStepJumpToMainAppV1 fail on hash: 0x%X", writeHash_);
        return result;
    }
    pause_.start(kPause, [this] { endPause(); });
    return result;
}

void InitStepJumpToMainAppV1::characteristicUpdated(uint32_t characteristicHash,
                                                    const uint8_t* bytes, std::size_t length)
{
    if (characteristicHash != notificationHash_) {
        return;
    }
    const bool corrupt = bytes != nullptr && length > kResponseCodeAt &&
                         bytes[kResponseCodeAt] == kMainAppCorruptCode;
    if (pause_.isWaiting()) {
        answeredInPause_ = true;
        corruptInPause_ = corruptInPause_ || corrupt;
        return;
    }
    takeAnswer(corrupt);
}

void InitStepJumpToMainAppV1::endPause()
{
    if (answeredInPause_) {
        takeAnswer(corruptInPause_);
    }
}

void InitStepJumpToMainAppV1::takeAnswer(bool corrupt)
{
    answer_.stop();
    if (corrupt) {
        connection_->setMainAppCorrupt(true);
    }
    markDoneAsync(0);
}

void InitStepJumpToMainAppV1::stopListening()
{
    answer_.stop();
    pause_.stop();
    if (listening_) connection_->removeCharacteristicUpdatedListener(this);
    listening_ = false;
}

}  // namespace kuldar
