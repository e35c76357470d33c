#pragma once

#include <cstdint>
#include <string>

namespace kuldar {

// The Bluetooth LE discovery string "<name>/L<signal strength>/<identifier>" that names a robot
// between the platform, the core, the toy layer and the firmware engine. Its readers are the
// Bthp_ds functions.
class BleDiscoveryString {
public:
    static std::string build(const std::string& name, std::int64_t rssi, const std::string& identifier);
};

}  // namespace kuldar
