#pragma once

#include "link/bridge/Scanner.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kuldar {

// The core's Bluetooth LE scanner. While it scans, each robot the platform finds is read from
// its discovery string and dropped when it has no name or no signal strength, before the
// filter sees it. Held through shared ownership: the scan's callback refers to it weakly, so a
// robot found after the scanner has gone is not delivered to it.
class BtLeScanner : public Scanner, public std::enable_shared_from_this<BtLeScanner> {
public:
    ~BtLeScanner() override;

    int32_t start() override;
    int32_t stop() override;

    // The scan's found handler.
    void found(const std::string& discoveryString);
};

}  // namespace kuldar
