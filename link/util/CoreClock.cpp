/*
 * Measures elapsed seconds from one shared start point. Each reading carries its time source, and
 * a change of source moves the start point; the mutex guards the start point and its flag.
 */
#include "link/util/CoreClock.h"

#include "link/platform/MainQueue.h"

#include <chrono>
#include <mutex>

namespace kuldar {

namespace {

struct Reading {
    // Serves only as an identity to compare; it is not used to reach the queue later.
    const MainQueue* source;  // null for the steady clock
    MainQueue::TimePoint time;
};

Reading readNow()
{
    if (MainQueue::isInstalled()) {
        MainQueue& queue = MainQueue::shared();
        return {&queue, queue.now()};
    }
    return {nullptr, std::chrono::steady_clock::now()};
}

struct Clock {
    std::mutex mutex;
    bool started = false;
    Reading start{nullptr, {}};
};

Clock& clock()
{
    static Clock instance;
    return instance;
}

}  // namespace

float coreClockSeconds()
{
    Clock& c = clock();
    // Read before locking, so the queue is not called with the mutex held.
    const Reading now = readNow();
    std::lock_guard lock(c.mutex);
    if (!c.started || c.start.source != now.source) {
        c.start = now;
        c.started = true;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time - c.start.time).count();
    // Another thread may have moved the start point past this reading in the meantime; the result
    // then stays at 0.
    if (elapsed <= 0) {
        return 0.0f;
    }
    return static_cast<float>(elapsed) / 1000.0f;
}

void restartCoreClock()
{
    Clock& c = clock();
    const Reading now = readNow();
    std::lock_guard lock(c.mutex);
    c.start = now;
    c.started = true;
}

}  // namespace kuldar
