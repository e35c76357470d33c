#pragma once

#include <cstddef>
#include <vector>

namespace kuldar {

class NestedDataSource;

// When a nested page that refreshes all its rows together may redraw: once every row's source has
// reported since the refresh under way began (a report left over from an earlier refresh does not
// count), and only once for that refresh.
class NestedRefreshTracker {
public:
    // The source's number, which its reports name.
    std::size_t add(NestedDataSource& source);
    std::size_t count() const { return sources_.size(); }
    // Every source is pending; mark them before starting any, as a load may end within its start.
    void begin();
    // True exactly when this report completes the refresh under way: the page then redraws.
    bool finished(std::size_t index);
    bool hasReloaded() const { return hasReloaded_; }

private:
    struct Entry {
        NestedDataSource* source;
        bool pending;
    };
    std::vector<Entry> sources_;
    bool hasReloaded_ = false;
};

}  // namespace kuldar
