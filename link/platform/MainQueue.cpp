/*
 * Keeps the process-wide queue in one atomic pointer, so that any thread can look it up. The queue
 * is not owned and must outlive its use.
 */
#include "link/platform/MainQueue.h"

#include <atomic>
#include <cstdlib>

namespace kuldar {
namespace {
std::atomic<MainQueue*> installedQueue{nullptr};
}

void MainQueue::install(MainQueue* queue) { installedQueue.store(queue); }

MainQueue& MainQueue::shared() {
    MainQueue* queue = installedQueue.load();
    if (!queue) std::abort();  // a programming error: nothing could ever run
    return *queue;
}

bool MainQueue::isInstalled() { return installedQueue.load() != nullptr; }

bool MainQueue::callerIsOnMainQueue() {
    // Loaded once, so that the null test and the call see the same pointer.
    const MainQueue* queue = installedQueue.load();
    return queue == nullptr || queue->isCurrentThread();
}

}  // namespace kuldar
