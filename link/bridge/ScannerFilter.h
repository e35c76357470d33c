#pragma once

#include "link/bridge/ScanResult.h"

#include <cstdint>

namespace kuldar {

// Decides which found robots a scanner reports.
class ScannerFilter {
public:
    static constexpr int32_t kAccept = 0;
    static constexpr int32_t kReject = 1;

    virtual ~ScannerFilter() = default;
    // kAccept or kReject (bit 0 set rejects).
    virtual int32_t filter(const ScanResult& result) const = 0;
};

}  // namespace kuldar
