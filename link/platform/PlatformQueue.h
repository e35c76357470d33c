#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace kuldar {

// How a Bluetooth platform moves work to the main queue. Work posted before the last reset() is
// dropped when its turn comes, so a reset platform never sees reports meant for its past.
class PlatformQueue {
public:
    // Drops the work when no main queue is installed: there is nobody to report to.
    void post(std::function<void()> work);
    void reset();

private:
    std::atomic<std::uint64_t> generation_{0};
};

}  // namespace kuldar
