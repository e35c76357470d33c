#pragma once

#include <cstdint>

// A discover object of the core together with its object type (KDRCoreBridge::ObjectType).
struct KDRScannerWrapper {
    static KDRScannerWrapper scannerWrapperWithDiscoverObject(void* discoverObject, int32_t discoverType)
    {
        return KDRScannerWrapper{discoverObject, discoverType};
    }

    void* discoverObject = nullptr;
    int32_t discoverType = 0;

    bool operator==(const KDRScannerWrapper&) const = default;
};
