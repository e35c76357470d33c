/*
 * Writes a byte block to one characteristic, unscrambling it first when asked. Without response
 * the step is over as soon as the link accepts the write; with response the listener is added
 * before the write and confirmation_ bounds the wait for characteristicWritten. Retries after a
 * timeout or failed completion call write() again and keep the same listener registration.
 */
#include "link/init/WriteCharacteristicStep.h"

#include "link/util/Log.h"

#include <atomic>
#include <new>
#include <utility>
#include <vector>

namespace kuldar {
namespace {
// Shared by all steps and atomic, so it can be set on one thread and read on another.
std::atomic<uint8_t> mask{0};
}

void WriteCharacteristicStep::setScrambleMask(uint8_t value) { mask.store(value); }

uint8_t WriteCharacteristicStep::scrambleMask() { return mask.load(); }

WriteCharacteristicStep::WriteCharacteristicStep(std::shared_ptr<BtLeConnection> connection,
                                                 uint32_t characteristicHash, const uint8_t* data,
                                                 std::size_t length, int32_t options)
    : hash_(characteristicHash),
      connection_(std::move(connection)),
      data_(data),
      length_(length),
      options_(options)
{
}

WriteCharacteristicStep::~WriteCharacteristicStep() { stopListening(); }

int32_t WriteCharacteristicStep::perform()
{
    const bool withResponse = (options_ & kWithResponse) != 0;
    if (withResponse) {
        Log_infoF("WriteCharacteristicStep starting: 0x%X", hash_);
        connection_->addCharacteristicWriteListener(this);
        listening_ = true;
    }
    const int32_t result = write();
    if (result < 0) {
        Log_errorF("WriteCharacteristicStep fail on hash: 0x%X, %i", hash_, result);
        stopListening();
        connection_->setInitFailed(true);
        return result;
    }
    if (!withResponse) return kInitStepDone;
    confirmation_.start(*this, *connection_, "WriteCharacteristicStep", [this] { stopListening(); },
                        RobotWait::kLimit, [this] { return write() >= 0; });
    return result;
}

int32_t WriteCharacteristicStep::write()
{
    // Strips kScrambled, which concerns only this step: options 0x03 reach the link as 0x01.
    const int32_t withResponse = options_ & kWithResponse;
    if ((options_ & kScrambled) == 0) {
        return connection_->writeCharacteristic(hash_, data_, length_, withResponse);
    }
    try {
        // Works on a copy, as data_ is const and a retry must start from the scrambled bytes
        // again. XOR with the mask restores them: stored 0x0F with mask 0x01 becomes 0x0E, and
        // mask 0 changes nothing.
        std::vector<uint8_t> plain(data_, data_ + length_);
        const uint8_t key = scrambleMask();
        for (uint8_t& byte : plain) byte ^= key;
        return connection_->writeCharacteristic(hash_, plain.data(), plain.size(), withResponse);
    } catch (const std::bad_alloc&) {
        return kInitStepFailed;  // no room to unscramble: fail rather than wait for ever
    }
}

void WriteCharacteristicStep::characteristicWritten(uint32_t /*characteristicHash*/, bool success)
{
    // After a true from retry the step may already be gone, so no member is touched. If time
    // allows both repeats, the failure of the third try is the one that gets past here.
    if (!listening_ || (!success && confirmation_.retry("the write failed"))) {
        return;
    }
    stopListening();
    if (success) {
        Log_infoF("WriteCharacteristicStep complete: 0x%X", hash_);
    } else {
        Log_errorF("WriteCharacteristicStep fail on hash: 0x%X", hash_);
        connection_->setInitFailed(true);
    }
    markDoneAsync(success ? 0 : kInitStepError);
}

void WriteCharacteristicStep::stopListening()
{
    confirmation_.stop();
    if (listening_) {
        connection_->removeCharacteristicWriteListener(this);
        listening_ = false;
    }
}

}  // namespace kuldar
