#pragma once

#include "link/bridge/ScannerFilter.h"

namespace kuldar {

// The filter a started core scans with: every robot passes.
class AnythingScannerFilter : public ScannerFilter {
public:
    int32_t filter(const ScanResult& /*result*/) const override { return kAccept; }
};

}  // namespace kuldar
