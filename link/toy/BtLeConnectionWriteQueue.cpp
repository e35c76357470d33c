/*
 * Cuts API frames into chunks and hands them out one by one to a single pump. append queues a
 * frame and says whether the caller must start pumping, next gives out a chunk, and fail or
 * acknowledge settles it. The epoch ties a pump's separate calls together, since the lock is
 * released between them.
 */
#include "link/toy/BtLeConnectionWriteQueue.h"

#include <algorithm>

namespace kuldar {

std::optional<BtLeConnectionWriteQueue::Epoch> BtLeConnectionWriteQueue::append(
    const uint8_t* bytes, std::size_t length, uint32_t characteristicHash, uint32_t ackInterval)
{
    if (bytes == nullptr || length == 0) return std::nullopt;
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < length; offset += kChunkSize) {
        Chunk chunk;
        chunk.characteristicHash = characteristicHash;
        chunk.length = static_cast<uint8_t>(std::min(kChunkSize, length - offset));
        std::copy_n(bytes + offset, chunk.length, chunk.bytes.begin());
        chunk.lastOfMessage = offset + chunk.length == length;
        count += chunk.length;
        // With an interval of 40, a frame of 50 bytes becomes chunks of 20, 20 and 10: the second
        // brings the count to 40 and the third is the last, so both go with response.
        chunk.withResponse = count >= ackInterval || chunk.lastOfMessage;
        if (count >= ackInterval) count = 0;
        chunks_.push_back(chunk);
    }
    // Tested under the same lock in which next ends writing, so a frame cannot slip in unpumped
    // just as the old pump finds the queue empty.
    if (writing_.load()) return std::nullopt;
    writing_.store(true);
    return epoch_;
}

std::optional<BtLeConnectionWriteQueue::Chunk> BtLeConnectionWriteQueue::next(Epoch epoch)
{
    std::lock_guard lock(mutex_);
    if (epoch != epoch_) return std::nullopt;
    if (chunks_.empty()) {
        writing_.store(false);
        return std::nullopt;
    }
    inFlight_ = chunks_.front();
    chunks_.pop_front();
    awaitingAcknowledgement_ = inFlight_.withResponse;
    return inFlight_;
}

bool BtLeConnectionWriteQueue::fail(Epoch epoch)
{
    std::lock_guard lock(mutex_);
    if (epoch != epoch_) return false;
    awaitingAcknowledgement_ = false;
    dropRestOfMessageLocked();
    return true;
}

std::optional<BtLeConnectionWriteQueue::Acknowledgement> BtLeConnectionWriteQueue::acknowledge(bool success)
{
    std::lock_guard lock(mutex_);
    if (!awaitingAcknowledgement_) return std::nullopt;
    awaitingAcknowledgement_ = false;
    const bool ended = inFlight_.lastOfMessage || !success;
    if (!success) dropRestOfMessageLocked();
    return Acknowledgement{epoch_, ended};
}

void BtLeConnectionWriteQueue::clear()
{
    std::lock_guard lock(mutex_);
    chunks_.clear();
    awaitingAcknowledgement_ = false;
    writing_.store(false);
    ++epoch_;
}

std::size_t BtLeConnectionWriteQueue::size() const
{
    std::lock_guard lock(mutex_);
    return chunks_.size();
}

// The chunks of one message stand together, so its rest runs up to its last chunk.
void BtLeConnectionWriteQueue::dropRestOfMessageLocked()
{
    // The chunk in flight has already left the queue; if it was the last, the front belongs to the
    // next message and must stay.
    if (inFlight_.lastOfMessage) return;
    while (!chunks_.empty()) {
        const bool last = chunks_.front().lastOfMessage;
        chunks_.pop_front();
        if (last) break;
    }
    inFlight_.lastOfMessage = true;  // nothing of this message is left to drop
}

}  // namespace kuldar
