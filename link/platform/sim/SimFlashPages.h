#pragma once

#include "link/platform/sim/SimApplication.h"
#include "link/platform/sim/SimCommand.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace kuldar {

class SimRobot;

// The flash pages of a simulated page bootloader, and what became of the pages written since its
// update began: the robot's page faults (SimFaults) strike here. A page not in the flash is blank.
class SimFlashPages {
public:
    // Stores the page and answers success, unless a fault strikes: the link drops (no answer) or
    // the page is refused. Either way the page counts as missing until it is written.
    std::optional<SimAnswer> write(SimRobot& robot, uint16_t page, std::vector<uint8_t> bytes);

    const std::map<uint16_t, std::vector<uint8_t>>& pages() const { return pages_; }
    void setPage(uint16_t page, std::vector<uint8_t> bytes) { pages_[page] = std::move(bytes); }
    bool isBlank(uint16_t page) const;
    void erase() { pages_.clear(); }

    // A new update: nothing written, nothing missing yet.
    void beginUpdate();
    uint32_t writtenSinceBegin() const { return written_; }
    bool anyMissing() const { return !missing_.empty(); }
    // The version the new image carries in its first page (SimImageVersion), if it does.
    std::optional<SimVersion> imageVersion() const;

private:
    std::map<uint16_t, std::vector<uint8_t>> pages_;
    std::set<uint16_t> missing_;
    uint32_t written_ = 0;
    std::optional<uint16_t> firstWritten_;  // the lowest page written since the update began
};

}  // namespace kuldar
