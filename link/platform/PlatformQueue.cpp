/*
 * Tags each piece of work with the generation current when it was posted, and runs it only if
 * reset() has not raised that number since. The posted task holds this object's address, so the
 * object must outlive it.
 */
#include "link/platform/PlatformQueue.h"

#include "link/platform/MainQueue.h"

namespace kuldar {

void PlatformQueue::post(std::function<void()> work) {
    if (!MainQueue::isInstalled()) return;
    const std::uint64_t generation = generation_.load();
    MainQueue::shared().post([this, generation, work = std::move(work)] {
        if (generation_.load() == generation) work();
    });
}

void PlatformQueue::reset() { generation_.fetch_add(1); }

}  // namespace kuldar
