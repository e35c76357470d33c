#pragma once

#include "link/platform/ClassicBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

// One classic peripheral record: the session with one accessory. Guarded by the platform's lock.
struct BtPeripheral {
    std::int64_t btId = 0;
    bool needsToSendDisconnectSignal = false;
    ClassicBackend::SessionId session = 0;  // 0 while no session is open
    std::string accessoryAddress;
    std::string protocolString;
    std::vector<std::uint8_t> curWriteData;  // bytes waiting for the output stream
};

}  // namespace kuldar
