/*
 * Keeps a page bootloader's flash in a map and the bookkeeping of the running update beside it;
 * beginUpdate() resets the bookkeeping but leaves the stored pages.
 */
#include "link/platform/sim/SimFlashPages.h"

#include "link/platform/sim/SimImageVersion.h"
#include "link/platform/sim/SimRobot.h"

#include <algorithm>
#include <utility>

namespace kuldar {

std::optional<SimAnswer> SimFlashPages::write(SimRobot& robot, uint16_t page, std::vector<uint8_t> bytes) {
    SimFaults& faults = robot.faults();
    // Tested before the refusal, so a page that drops the link does not use up a strike of
    // refusePage.
    if (faults.dropLinkAtPage.strikes(page)) {
        missing_.insert(page);
        robot.dropLink();
        return std::nullopt;
    }
    if (faults.refusePage.strikes(page)) {
        missing_.insert(page);
        return SimAnswer{SimAnswer::kCommandFailed, {}, {}};
    }
    pages_[page] = std::move(bytes);
    missing_.erase(page);
    ++written_;
    // Pages may arrive in any order: after 12 and then 10, page 10 is the one imageVersion()
    // reads.
    if (!firstWritten_ || page < *firstWritten_) firstWritten_ = page;
    return SimAnswer{};
}

bool SimFlashPages::isBlank(uint16_t page) const {
    const auto found = pages_.find(page);
    if (found == pages_.end()) return true;
    // A stored page without bytes counts as blank too.
    return std::all_of(found->second.begin(), found->second.end(), [](uint8_t byte) { return byte == 0xFF; });
}

void SimFlashPages::beginUpdate() {
    missing_.clear();
    written_ = 0;
    firstWritten_.reset();
}

std::optional<SimVersion> SimFlashPages::imageVersion() const {
    if (!firstWritten_) return std::nullopt;
    const auto found = pages_.find(*firstWritten_);
    // The page can be gone although it was written, since erase() empties the map but not this
    // record.
    return found == pages_.end() ? std::nullopt : SimImageVersion::of(found->second);
}

}  // namespace kuldar
