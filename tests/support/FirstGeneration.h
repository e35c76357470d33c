#pragma once

#include "tests/support/OneRobotBleBackend.h"

#include <cstdint>
#include <vector>

namespace kuldar::test {

// The first generation's Bluetooth LE layout, as a robot of toy type 1 offers it.
struct FirstGeneration {
    static constexpr int32_t kToyType = 1;
    static constexpr const char* kService = "22BB746F-2BA0-7554-2D72-61646C754B27";
    static constexpr const char* kApiCommand = "22BB746F-2BA1-7554-2D72-61646C754B27";
    static constexpr const char* kApiResponse = "22BB746F-2BA6-7554-2D72-61646C754B27";
    static constexpr const char* kDiscoveryString = "TX-1234/L-60/0A1B2C3D-0000-4000-8000-00000000BEEF";

    static std::vector<OneRobotBleBackend::Service> services() { return {{kService, {kApiCommand, kApiResponse}}}; }
};

}  // namespace kuldar::test
