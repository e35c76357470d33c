/*
 * Gives tests the identifiers of one robot layout and groups its characteristics under two
 * services, in the form OneRobotBleBackend's constructor takes.
 */
#pragma once

#include "tests/support/OneRobotBleBackend.h"

#include <cstdint>
#include <vector>

namespace kuldar::test {

// The newer family's Bluetooth LE layout, as a robot of toy type 9 offers it.
struct NewerFamily {
    static constexpr int32_t kToyType = 9;
    // The backend compares these strings exactly, so their case matters.
    static constexpr const char* kApiService = "00010001-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kApi = "00010002-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kShell = "00010003-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDfuService = "00020001-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDfuControl = "00020002-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDfuInfo = "00020004-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kAntiDos = "00020005-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDiscoveryString = "ZU-1234/L-60/0A1B2C3D-0000-4000-8000-00000000CAFE";

    static std::vector<OneRobotBleBackend::Service> services()
    {
        // The backend reports the services in this order on discovery. Its notify() without a
        // service finds the owner by characteristic and takes the first match, so each
        // characteristic belongs to one service.
        return {{kApiService, {kApi, kShell}}, {kDfuService, {kDfuControl, kDfuInfo, kAntiDos}}};
    }
};

}  // namespace kuldar::test
