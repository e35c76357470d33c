#pragma once

#include <string>
#include <vector>

namespace kuldar {

// A classic Bluetooth accessory connected to the system.
struct ClassicAccessory {
    std::string name;
    std::string modelNumber;
    // The Bluetooth address, in the backend's own format; the platform compares it as it is.
    std::string address;
    // The accessory protocols it speaks; robots speak "com.velmont.robotprotocol".
    std::vector<std::string> protocols;
};

}  // namespace kuldar
