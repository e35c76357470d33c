#pragma once

#include "link/bridge/ScannerFilter.h"

#include <string>
#include <vector>

namespace kuldar {

// Passes the robots whose name begins with one of the prefixes, letter case ignored. Without
// prefixes nothing passes.
class NamePrefixScannerFilter : public ScannerFilter {
public:
    explicit NamePrefixScannerFilter(std::vector<std::string> prefixes) : prefixes_(std::move(prefixes)) {}
    int32_t filter(const ScanResult& result) const override;

private:
    std::vector<std::string> prefixes_;
};

}  // namespace kuldar
