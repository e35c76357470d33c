#pragma once

#include "link/bridge/ScannerFilter.h"

#include <cstdint>

namespace kuldar {

// Rejects the robots whose signal strength, as a signed 8-bit value, is below the threshold.
class ProximityScannerFilter : public ScannerFilter {
public:
    explicit ProximityScannerFilter(int8_t threshold) : threshold_(threshold) {}
    int32_t filter(const ScanResult& result) const override
    {
        return static_cast<int8_t>(result.rssi) < threshold_ ? kReject : kAccept;
    }

private:
    int8_t threshold_;
};

}  // namespace kuldar
