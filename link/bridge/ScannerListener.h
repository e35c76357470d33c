#pragma once

#include <string>

namespace kuldar {

// Told of every robot that passes a scanner's filter.
class ScannerListener {
public:
    virtual ~ScannerListener() = default;
    virtual void toyFound(const std::string& discoveryString) = 0;
};

}  // namespace kuldar
