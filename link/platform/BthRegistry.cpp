/*
 * Keeps the peripheral and discover records in two maps keyed by handle. Both kinds draw their ids
 * from one counter, and the handle is made from the id. Lookups return null for a handle not held;
 * a returned pointer stays usable until its record is erased, as std::map does not move its
 * elements.
 */
#include "link/platform/BthRegistry.h"

#include "link/platform/Bthp.h"
#include "link/platform/PlatformHandle.h"

namespace kuldar {

void* BthRegistry::createPeripheral() {
    // Incremented before use, so the first id is 1.
    const std::int64_t id = ++nextBthId_;
    void* handle = PlatformHandle::forBtLe(id);
    peripheralArray_[handle].bthId = id;
    Bthp_logF("Creating peripheral %d\n", static_cast<int>(id));
    return handle;
}

void* BthRegistry::createDiscover() {
    const std::int64_t id = ++nextBthId_;
    void* handle = PlatformHandle::forBtLe(id);
    discoverArray_[handle].bthId = id;
    Bthp_logF("Creating discover %d\n", static_cast<int>(id));
    return handle;
}

BthPeripheral* BthRegistry::peripheral(void* handle) {
    auto found = peripheralArray_.find(handle);
    return found == peripheralArray_.end() ? nullptr : &found->second;
}

BthDiscover* BthRegistry::discover(void* handle) {
    auto found = discoverArray_.find(handle);
    return found == discoverArray_.end() ? nullptr : &found->second;
}

bool BthRegistry::destroyPeripheral(void* handle) { return peripheralArray_.erase(handle) > 0; }

bool BthRegistry::destroyDiscover(void* handle) {
    auto found = discoverArray_.find(handle);
    if (found == discoverArray_.end()) return false;
    Bthp_logF("Destroying discover %d\n", static_cast<int>(found->second.bthId));
    discoverArray_.erase(found);
    return true;
}

// Leaves the id counter running, so records created afterwards do not reuse ids from before;
// reset() starts again at 1. Discovers go through destroyDiscover so that each one is logged.
void BthRegistry::clear() {
    while (!discoverArray_.empty()) destroyDiscover(discoverArray_.begin()->first);
    peripheralArray_.clear();
}

void BthRegistry::reset() {
    discoverArray_.clear();
    peripheralArray_.clear();
    nextBthId_ = 0;
}

void* BthRegistry::newestPeripheralFor(const std::string& identifier) const {
    // Walks from the highest handle down: if records 1 and 3 both have the identifier, 3 is
    // returned. An empty identifier matches nothing, not even a record whose own is empty.
    for (auto it = peripheralArray_.rbegin(); it != peripheralArray_.rend(); ++it) {
        if (!identifier.empty() && it->second.identifier == identifier) return it->first;
    }
    return nullptr;
}

}  // namespace kuldar
