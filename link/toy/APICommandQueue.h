#pragma once

#include "link/platform/MainQueue.h"
#include "link/protocol/Packet.h"
#include "link/toy/APICommandQueueDelegate.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace kuldar {

// A robot's queue of API commands: one command on the link at a time, the others waiting in
// order. A waiting drive, motion or light command is replaced in its place by a newer one of the
// same device and command id, so a stream of such commands never piles up. A command whose write
// has not completed within 2 seconds counts as lost: the queue then drops what waits, clears the
// link's pending writes and tells the robot.
//
// Threads: submit, reset and setReplacingEnabled may be called on any thread; sendNext comes on
// the main queue (the link's write completion). Taking a packet and marking the queue busy happen
// under one lock, and the delegate is called on the main queue only (never under the lock), so
// the codec and the robot's sequence numbers stay on one thread. Sending needs an installed main
// queue. Destroy the queue on the main queue: its tasks still waiting there then do nothing.
class APICommandQueue {
public:
    static constexpr MainQueue::Duration kWriteTimeout = std::chrono::seconds(2);

    // The delegate is not owned and outlives the queue.
    explicit APICommandQueue(APICommandQueueDelegate* delegate);
    ~APICommandQueue();

    APICommandQueue(const APICommandQueue&) = delete;
    APICommandQueue& operator=(const APICommandQueue&) = delete;

    // Queues the packet, or puts it in the place of a waiting twin, and sends it when the link
    // is free.
    void submit(const Packet& packet);
    // The link has written the previous command (or failed to): send the next one, or go idle.
    void sendNext();
    // Drops every waiting packet and the link's pending writes, without telling the host.
    void reset();
    // Whether a waiting command of the replace table gives way to a newer twin.
    void setReplacingEnabled(bool enabled) { replacingEnabled_.store(enabled); }
    bool isReplacingEnabled() const { return replacingEnabled_.load(); }

    bool isBusy() const { return busy_.load(); }
    std::size_t waitingCount() const;

    // The commands that replace a waiting twin.
    static bool isReplaceable(uint8_t deviceId, uint8_t commandId);

private:
    // Tells the queue's tasks on the main queue whether the queue still exists.
    using Liveness = std::weak_ptr<const bool>;

    bool replaceWaitingTwinLocked(const Packet& packet);
    void sendFrontLocked();
    void stopTimerLocked();
    void deliver(uint64_t epoch, const Packet& packet);
    void timeOut(uint64_t sending);

    std::deque<Packet> waiting_;
    mutable std::mutex mutex_;
    APICommandQueueDelegate* const delegate_;
    std::atomic<bool> busy_{false};
    std::atomic<bool> replacingEnabled_{true};
    // Counts the packets taken for sending; a timer stands for one of them.
    uint64_t sending_ = 0;
    // Counts resets; a send posted before one is dropped.
    uint64_t epoch_ = 0;
    MainQueue::TaskId timer_ = 0;
    const std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace kuldar
