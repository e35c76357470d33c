/*
 * Holds a registry's robots in two lists under one mutex, live and retired, and decides on which
 * thread a robot is deleted. An entry comes in through add, crosses over with retire and leaves
 * through takeRetired or takeAll; lookups see only the live list. Robots are handed out as shared
 * pointers, so a caller can go on using one after the lock is released.
 */
#include "link/bridge/ToyRegistry.h"

#include "link/platform/MainQueue.h"

#include <algorithm>
#include <atomic>

namespace kuldar {

namespace {

// Far above the numbers the core hands out for Bluetooth LE discovery (1000 to 9999) and the
// classic platform's discover handles, so that no other handle is taken for a robot's.
constexpr uintptr_t kFirstHandle = 0x10000000;

thread_local bool destroyingHere = false;

// Deleter of the robots from makeToy, run on whichever thread drops the last reference. Without a
// main queue there is nowhere to post, so the robot is deleted on the spot.
void destroy(Toy* toy)
{
    if (destroyingHere || !MainQueue::isInstalled()) {
        delete toy;
        return;
    }
    MainQueue::shared().post([toy] {
        // Robots released in turn by this deletion then go at once instead of being posted again.
        const ToyRegistry::DestroyHere here;
        delete toy;
    });
}

std::vector<ToyRegistry::Entry>::iterator findIn(std::vector<ToyRegistry::Entry>& entries, void* handle)
{
    return std::find_if(entries.begin(), entries.end(), [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace

std::shared_ptr<Toy> ToyRegistry::makeToy()
{
    return std::shared_ptr<Toy>(new Toy(), &destroy);
}

void* ToyRegistry::newHandle()
{
    static std::atomic<uintptr_t> next{kFirstHandle};
    return reinterpret_cast<void*>(next.fetch_add(1));
}

ToyRegistry::DestroyHere::DestroyHere() : previous_(destroyingHere)
{
    destroyingHere = true;
}

ToyRegistry::DestroyHere::~DestroyHere()
{
    // Restoring rather than clearing lets scopes nest: the end of an inner one leaves the flag
    // true for the outer.
    destroyingHere = previous_;
}

void ToyRegistry::add(void* handle, std::shared_ptr<Toy> toy)
{
    std::lock_guard lock(mutex_);
    live_.emplace_back(handle, std::move(toy));
}

std::shared_ptr<Toy> ToyRegistry::find(void* handle) const
{
    if (handle == nullptr) return nullptr;
    std::lock_guard lock(mutex_);
    for (const auto& [candidate, toy] : live_) {
        if (candidate == handle) return toy;
    }
    return nullptr;
}

// Runs on the main queue, the only thread that changes a robot's link.
std::shared_ptr<Toy> ToyRegistry::findByPeripheral(void* platformPeripheral) const
{
    // Walks a copy, so the lock is not held while robots are asked for their connections.
    for (const auto& [handle, toy] : live()) {
        const std::shared_ptr<Connection> connection = toy->connection();
        if (connection && connection->platformPeripheral() == platformPeripheral) return toy;
    }
    return nullptr;
}

std::vector<ToyRegistry::Entry> ToyRegistry::live() const
{
    std::lock_guard lock(mutex_);
    return live_;
}

bool ToyRegistry::retire(void* handle)
{
    std::lock_guard lock(mutex_);
    const auto found = findIn(live_, handle);
    if (found == live_.end()) return false;
    retired_.push_back(std::move(*found));
    live_.erase(found);
    return true;
}

std::shared_ptr<Toy> ToyRegistry::takeRetired(void* handle)
{
    std::lock_guard lock(mutex_);
    const auto found = findIn(retired_, handle);
    if (found == retired_.end()) return nullptr;
    std::shared_ptr<Toy> toy = std::move(found->second);
    retired_.erase(found);
    return toy;
}

std::vector<ToyRegistry::Entry> ToyRegistry::takeAll()
{
    std::lock_guard lock(mutex_);
    // With A and B live, added in that order, and C retired, the result is B, A, C.
    std::vector<Entry> all(std::make_move_iterator(live_.rbegin()), std::make_move_iterator(live_.rend()));
    all.insert(all.end(), std::make_move_iterator(retired_.begin()), std::make_move_iterator(retired_.end()));
    // The moved-from entries still carry their handles, now with null robots, so they must go.
    live_.clear();
    retired_.clear();
    return all;
}

}  // namespace kuldar
