#pragma once

#include "link/platform/BthDiscover.h"
#include "link/platform/BthPeripheral.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kuldar {

// The live peripheral and discover records of the Bluetooth LE platform, by handle. A handle is
// valid while its record is here. Not locked itself: the platform's lock guards it.
class BthRegistry {
public:
    void* createPeripheral();
    void* createDiscover();
    BthPeripheral* peripheral(void* handle);
    BthDiscover* discover(void* handle);
    bool destroyPeripheral(void* handle);
    bool destroyDiscover(void* handle);
    // Empties both arrays.
    void clear();
    // Forgets the records and restarts the identifiers.
    void reset();

    // The newest record that connects (or connected) to the backend's peripheral.
    void* newestPeripheralFor(const std::string& identifier) const;

private:
    std::int64_t nextBthId_ = 0;
    std::map<void*, BthPeripheral> peripheralArray_;  // in creation order: handles grow
    std::map<void*, BthDiscover> discoverArray_;
};

}  // namespace kuldar
