#include "link/toy/APICommandQueue.h"

#include "link/util/Log.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kuldar {

namespace {

// Drive, motion and light commands as (device id << 8) | command id: only the newest of each
// matters to the robot.
constexpr std::array<uint16_t, 22> kReplaceTable = {
    0x0230, 0x0233, 0x0220, 0x0221,                                  // first-generation roll, motors, LEDs
    0x1601, 0x1602, 0x1604, 0x1607, 0x1609, 0x1608, 0x1635,          // drive
    0x170F, 0x1715, 0x170D, 0x172A,                                  // animatronics
    0x1A04, 0x1A0E, 0x1A1A, 0x1A1B, 0x1A1C, 0x1A2F, 0x1A4F,          // LEDs and matrix
};

}  // namespace

APICommandQueue::APICommandQueue(APICommandQueueDelegate* delegate) : delegate_(delegate) {}

APICommandQueue::~APICommandQueue()
{
    std::lock_guard lock(mutex_);
    stopTimerLocked();
    waiting_.clear();
}

bool APICommandQueue::isReplaceable(uint8_t deviceId, uint8_t commandId)
{
    const auto key = static_cast<uint16_t>(deviceId << 8 | commandId);
    return std::find(kReplaceTable.begin(), kReplaceTable.end(), key) != kReplaceTable.end();
}

void APICommandQueue::submit(const Packet& packet)
{
    std::lock_guard lock(mutex_);
    if (replacingEnabled_.load() && isReplaceable(packet.deviceId(), packet.commandId()) &&
        replaceWaitingTwinLocked(packet)) {
        return;
    }
    waiting_.push_back(packet);
    if (!busy_.load()) sendFrontLocked();
}

// Only a command still waiting gives way: the one on the link has left the line.
bool APICommandQueue::replaceWaitingTwinLocked(const Packet& packet)
{
    const auto twin = std::find_if(waiting_.begin(), waiting_.end(), [&packet](const Packet& waiting) {
        return waiting.deviceId() == packet.deviceId() && waiting.commandId() == packet.commandId();
    });
    if (twin == waiting_.end()) return false;
    *twin = packet;
    return true;
}

void APICommandQueue::sendNext()
{
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
        busy_.store(false);
        stopTimerLocked();
        return;
    }
    sendFrontLocked();
}

void APICommandQueue::reset()
{
    std::lock_guard lock(mutex_);
    busy_.store(false);
    waiting_.clear();
    ++epoch_;
    stopTimerLocked();
    MainQueue::shared().post([this, alive = Liveness(alive_)] {
        if (alive.lock()) delegate_->resetConnectionWrites();
    });
}

std::size_t APICommandQueue::waitingCount() const
{
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

// The main queue never calls back into the caller of post or cancel, so calling them under the
// lock keeps each send and its timer in the order the packets were taken.
void APICommandQueue::sendFrontLocked()
{
    Packet packet = std::move(waiting_.front());
    waiting_.pop_front();
    busy_.store(true);
    const uint64_t sending = ++sending_;
    stopTimerLocked();
    MainQueue& queue = MainQueue::shared();
    const Liveness alive = alive_;
    timer_ = queue.postAfter(kWriteTimeout, [this, alive, sending] {
        if (alive.lock()) timeOut(sending);
    });
    queue.post([this, alive, epoch = epoch_, packet = std::move(packet)] {
        if (alive.lock()) deliver(epoch, packet);
    });
}

void APICommandQueue::stopTimerLocked()
{
    if (timer_ == 0) return;
    if (MainQueue::isInstalled()) MainQueue::shared().cancel(timer_);
    timer_ = 0;
}

void APICommandQueue::deliver(uint64_t epoch, const Packet& packet)
{
    {
        std::lock_guard lock(mutex_);
        if (epoch != epoch_) return;  // reset since the packet was taken
    }
    delegate_->sendQueuedPacket(packet);
}

void APICommandQueue::timeOut(uint64_t sending)
{
    {
        std::lock_guard lock(mutex_);
        if (sending != sending_ || !busy_.load()) return;
        timer_ = 0;
        busy_.store(false);
        waiting_.clear();
        ++epoch_;
    }
    delegate_->resetConnectionWrites();
    Log_info("Command Queue Timeout & Reset");
    delegate_->commandQueueReset();
}

}  // namespace kuldar
