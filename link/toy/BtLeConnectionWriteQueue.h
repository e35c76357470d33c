#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace kuldar {

// The Bluetooth LE link's queue of API chunks with the state of its one pump.
//
// A message (one API frame) is cut into chunks of at most 20 bytes. A chunk is written with
// response whenever the bytes counted since the last such chunk reach the acknowledgement
// interval, and always as the last chunk of its message; the pump stops on each of those until
// the platform reports the write.
//
// Messages may be appended on any thread while the pump runs on another, so everything here is
// guarded by the write-queue lock, and "writing" changes only under it: exactly one pump runs at
// a time. clear() starts a new epoch; a pump of an earlier epoch learns at its next step that it
// must stop, without touching the new epoch's state.
class BtLeConnectionWriteQueue {
public:
    static constexpr std::size_t kChunkSize = 20;
    using Epoch = uint64_t;

    struct Chunk {
        uint32_t characteristicHash = 0;
        std::array<uint8_t, kChunkSize> bytes{};
        uint8_t length = 0;
        bool withResponse = false;
        bool lastOfMessage = false;
    };

    struct Acknowledgement {
        Epoch epoch;        // the pump to resume
        bool messageEnded;  // the acknowledged chunk was its message's last, or the message failed
    };

    // Appends the message's chunks in order. Returns the epoch of the pump the caller must run
    // when none was running; nothing when one is (or when the message is empty).
    std::optional<Epoch> append(const uint8_t* bytes, std::size_t length, uint32_t characteristicHash,
                                uint32_t ackInterval);

    // Takes the next chunk, which becomes the chunk in flight. Nothing tells the pump to stop:
    // either its epoch is over, or the queue is empty and writing ends.
    std::optional<Chunk> next(Epoch epoch);

    // The chunk in flight could not be written: the rest of its message is dropped, since the
    // robot could not make sense of it. False when the epoch is over.
    bool fail(Epoch epoch);

    // The platform reports the write of a chunk with response. Nothing when no chunk waits for
    // one (a late report after clear()). A failed chunk drops the rest of its message.
    std::optional<Acknowledgement> acknowledge(bool success);

    // Drops every queued chunk and the wait for an acknowledgement; writing ends.
    void clear();

    bool isWriting() const { return writing_.load(); }
    std::size_t size() const;

private:
    void dropRestOfMessageLocked();

    mutable std::mutex mutex_;
    std::deque<Chunk> chunks_;
    std::atomic<bool> writing_{false};
    bool awaitingAcknowledgement_ = false;
    Chunk inFlight_;
    Epoch epoch_ = 0;
};

}  // namespace kuldar
