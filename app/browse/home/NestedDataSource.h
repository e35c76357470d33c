#pragma once

#include <functional>
#include <utility>

namespace kuldar {

// What a nested page asks of a row's data source: whether a load has ended (set at the end of
// the first load, successful or not, and kept), and a callback at the end of every load. A page
// that refreshes several rows redraws once every one of them has finished.
class NestedDataSource {
public:
    virtual ~NestedDataSource() = default;

    bool hasFinishedLoading() const { return hasFinishedLoading_; }
    void setHasFinishedLoading(bool finished) { hasFinishedLoading_ = finished; }
    const std::function<void()>& finishedReloading() const { return finishedReloading_; }
    void setFinishedReloading(std::function<void()> callback) { finishedReloading_ = std::move(callback); }

protected:
    // The end of a load, whatever its outcome.
    void finishLoading() {
        hasFinishedLoading_ = true;
        if (finishedReloading_) finishedReloading_();
    }

private:
    bool hasFinishedLoading_ = false;
    std::function<void()> finishedReloading_;
};

}  // namespace kuldar
