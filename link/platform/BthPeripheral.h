#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace kuldar {

// One Bluetooth LE peripheral record of the platform, guarded by the platform's lock.
struct BthPeripheral {
    struct Characteristic {
        std::string serviceUuid;
        std::string uuid;
        std::uint32_t properties = 0;
    };

    std::int64_t bthId = 0;
    // The backend's identifier of the peripheral (normalised); empty until Bthp_connect.
    std::string identifier;
    std::map<std::uint32_t, Characteristic> characteristicDictionary;  // by characteristic hash
    std::int32_t writeIdNextStart = 1;
    // Ids of the writes with response still waiting for their completion, oldest first, so that
    // each completion carries the id of its own write even among writes without response.
    std::deque<std::int32_t> pendingWriteIds;
    int isConnected = 0;
};

}  // namespace kuldar
