/*
 * Passes each reported robot through the filter, then on to the listeners.
 */
#include "link/bridge/Scanner.h"

#include <utility>

namespace kuldar {

void Scanner::setFilter(std::unique_ptr<ScannerFilter> filter)
{
    // Declared before the lock, so the old filter is destroyed after the mutex is released.
    std::unique_ptr<ScannerFilter> previous;
    std::lock_guard lock(mutex_);
    previous = std::exchange(filter_, std::move(filter));
}

void Scanner::addListener(ScannerListener* listener)
{
    if (listener == nullptr) return;
    std::lock_guard lock(mutex_);
    listeners_.push_back(listener);
}

void Scanner::report(const ScanResult& result)
{
    std::vector<ScannerListener*> listeners;
    {
        std::lock_guard lock(mutex_);
        if (filter_ && (filter_->filter(result) & ScannerFilter::kReject) != 0) return;
        // Working on a copy lets a listener call addListener() or setFilter() without deadlock.
        listeners = listeners_;
    }
    for (ScannerListener* listener : listeners) listener->toyFound(result.discoveryString);
}

}  // namespace kuldar
