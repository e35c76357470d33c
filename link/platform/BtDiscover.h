#pragma once

#include <cstdint>

namespace kuldar {

// One classic discovery handle. Guarded by the platform's lock.
struct BtDiscover {
    std::int64_t btId = 0;
    bool flagScanning = false;
};

}  // namespace kuldar
