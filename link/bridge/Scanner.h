#pragma once

#include "link/bridge/ScanResult.h"
#include "link/bridge/ScannerFilter.h"
#include "link/bridge/ScannerListener.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kuldar {

// Looks for robots and tells its listeners of those that pass its filter. The host may change
// the filter on its thread while robots are found on the main queue, so the filter and the
// listeners are kept under a lock; listeners are called outside it.
class Scanner {
public:
    virtual ~Scanner() = default;

    virtual int32_t start() { return 0; }
    virtual int32_t stop() = 0;

    // Replaces (and destroys) the previous filter; null lets every robot pass.
    void setFilter(std::unique_ptr<ScannerFilter> filter);
    // Not owned; called in registration order.
    void addListener(ScannerListener* listener);

protected:
    // Tells the listeners of the robot unless the filter rejects it.
    void report(const ScanResult& result);

private:
    std::mutex mutex_;
    std::unique_ptr<ScannerFilter> filter_;
    std::vector<ScannerListener*> listeners_;
};

}  // namespace kuldar
