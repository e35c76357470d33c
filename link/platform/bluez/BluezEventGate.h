#pragma once

#include <mutex>

namespace kuldar {

// Where a backend's reports go. Reports pass under the gate's lock, so that once setEvents(nullptr)
// has returned no report is on its way any more, whichever thread reported.
template <class Events>
class BluezEventGate {
public:
    void setEvents(Events* events) {
        std::lock_guard lock(mutex_);
        events_ = events;
    }

    template <class Report>
    void report(Report&& report) const {
        std::lock_guard lock(mutex_);
        if (events_) report(*events_);
    }

private:
    mutable std::mutex mutex_;
    Events* events_ = nullptr;
};

}  // namespace kuldar
