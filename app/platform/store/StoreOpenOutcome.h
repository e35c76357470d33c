#pragma once

#include "app/platform/store/StoreError.h"

#include <QString>

#include <optional>

namespace kuldar {

// How opening a store ended, for whoever tells the user: open, or why not (StoreErrorCode's
// open failures); and whether a damaged file was kept aside first and a new store started.
struct StoreOpenOutcome {
    QString path;
    std::optional<StoreErrorCode> failure;
    // Where a damaged store was kept; empty when none was moved.
    QString movedAsideTo;
    // What SQLite or the file system said, for the log.
    QString detail;

    bool isOpen() const { return !failure.has_value(); }
};

}  // namespace kuldar
