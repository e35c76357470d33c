/*
 * Keeps one deadline and handler, checked from a tick observer. A fresh arm() registers the
 * observer and switches the heartbeat on, while arming again only replaces the stored values. Each
 * tick comes through observe() to tick(); expiry and cancel() both end in disarmLocked(), which
 * expects mutex_ to be held.
 */
#include "link/bridge/ScanTimeout.h"

#include "link/platform/Bthp.h"
#include "link/util/CoreClock.h"

#include <cmath>

namespace kuldar {

namespace {
constexpr int kHeartbeatOption = 8;
}

ScanTimeout& ScanTimeout::instance()
{
    static ScanTimeout timeout;
    return timeout;
}

void ScanTimeout::arm(void* context, Handler handler, float seconds)
{
    if (handler == nullptr) return;
    std::lock_guard lock(mutex_);
    const bool armed = armCount_ > 0;
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        if (armed) disarmLocked();
        return;
    }
    deadline_ = coreClockSeconds() + seconds;
    context_ = context;
    handler_ = handler;
    if (armed) return;  // the earlier arming's observer and heartbeat serve this one
    armCount_ = 1;
    observer_ = addTickObserver(&ScanTimeout::observe, this);
    Bthp_option(kHeartbeatOption, 1);
}

void ScanTimeout::cancel()
{
    std::lock_guard lock(mutex_);
    if (armCount_ > 0) disarmLocked();
}

void ScanTimeout::tick()
{
    Handler handler = nullptr;
    void* context = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Also covers a tick that was already under way when another thread cancelled.
        if (armCount_ == 0 || coreClockSeconds() < deadline_) return;
        handler = handler_;
        context = context_;
        disarmLocked();
    }
    handler(kExpired, context);
}

// The observer's removal only tells observe(), which takes no lock for it.
void ScanTimeout::disarmLocked()
{
    armCount_ = 0;
    handler_ = nullptr;
    context_ = nullptr;
    Bthp_option(kHeartbeatOption, 0);
    TickObserver* const observer = observer_;
    observer_ = nullptr;
    // The observer list's lock is taken while mutex_ is held. The reverse nesting must not occur,
    // which holds because observers are called outside the list's lock.
    if (observer != nullptr) removeTickObservers(&ScanTimeout::observe, observer);
}

int32_t ScanTimeout::observe(TickObserver* /*entry*/, void* context, int32_t operation)
{
    if (operation == kTickObserverTick) static_cast<ScanTimeout*>(context)->tick();
    return 0;
}

}  // namespace kuldar
