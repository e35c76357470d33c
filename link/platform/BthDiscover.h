#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

// One scan handle of the Bluetooth LE platform, guarded by the platform's lock.
struct BthDiscover {
    std::int64_t bthId = 0;
    std::vector<std::string> uuidArray;  // normalised service UUIDs
};

}  // namespace kuldar
