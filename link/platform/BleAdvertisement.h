#pragma once

#include <cstdint>
#include <string>

namespace kuldar {

// One advertisement seen while scanning.
struct BleAdvertisement {
    // The peripheral's identifier: a UUID where the system names peripherals by UUID, the
    // Bluetooth address ("AA:BB:CC:DD:EE:FF") where it names them by address (Linux). Letter case
    // and braces do not matter; the platform normalises it.
    std::string identifier;
    // The advertisement's local name; empty when the advertisement carries none.
    std::string localName;
    // The peripheral's own name as the system knows it; empty when it has none. A peripheral
    // without a name of its own is not reported, even when it advertises a local name.
    std::string peripheralName;
    // Signal strength in dBm.
    std::int64_t rssi = 0;
};

}  // namespace kuldar
