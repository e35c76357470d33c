/*
 * Counts a page's row sources off during a refresh: begin marks them pending, and finished clears
 * one per report until none is left.
 */
#include "app/browse/home/NestedRefreshTracker.h"

#include "app/browse/home/NestedDataSource.h"

namespace kuldar {

std::size_t NestedRefreshTracker::add(NestedDataSource& source) {
    sources_.push_back(Entry{&source, false});
    return sources_.size() - 1;
}

void NestedRefreshTracker::begin() {
    hasReloaded_ = false;
    for (Entry& entry : sources_) entry.pending = true;
}

bool NestedRefreshTracker::finished(std::size_t index) {
    if (index >= sources_.size()) return false;
    sources_[index].pending = false;
    for (const Entry& entry : sources_)
        if (entry.pending || !entry.source->hasFinishedLoading()) return false;
    // A source that reports again after the refresh is complete must not cause a second redraw.
    if (hasReloaded_) return false;
    hasReloaded_ = true;
    return true;
}

}  // namespace kuldar
