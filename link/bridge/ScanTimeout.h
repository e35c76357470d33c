#pragma once

#include "link/bridge/TickObservers.h"

#include <cstdint>
#include <mutex>

namespace kuldar {

// The core's single scan time-out, armed by the host's "lookfortoys" with a time-out. While it
// is armed the platform heartbeat runs and a tick observer compares the core clock with the
// deadline. Any thread may arm and cancel it; it fires on the main queue.
class ScanTimeout {
public:
    static constexpr int32_t kArm = 1;
    static constexpr int32_t kCancel = 2;
    static constexpr int32_t kExpired = 3;  // the operation the handler is called with
    static constexpr int32_t kTick = 4;

    using Handler = void (*)(int32_t operation, void* context);

    static ScanTimeout& instance();

    // Drops an armed time-out (its handler is not called) and arms a new one that calls the
    // handler with (kExpired, context) once the core clock has moved by the seconds. Seconds of
    // 0 (or less, or not a number) leave it disarmed; a null handler changes nothing.
    void arm(void* context, Handler handler, float seconds);
    void cancel();
    // Fires the handler, once, when the deadline has been reached. The handler is called after
    // the slot has been disarmed and its lock released, so that it may arm or cancel again.
    void tick();

private:
    ScanTimeout() = default;

    static int32_t observe(TickObserver* entry, void* context, int32_t operation);
    void disarmLocked();

    std::mutex mutex_;
    void* context_ = nullptr;
    Handler handler_ = nullptr;
    float deadline_ = 0;
    uint16_t armCount_ = 0;
    TickObserver* observer_ = nullptr;
};

}  // namespace kuldar
