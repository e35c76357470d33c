#pragma once

namespace kuldar {

// A list screen's pull-to-refresh control, as its data source drives it.
class ContentRefreshDelegate {
public:
    virtual ~ContentRefreshDelegate() = default;

    virtual bool isRefreshing() const = 0;
    // Puts the control on the list (ending a pull that is running).
    virtual void addRefreshControl() = 0;
    virtual void endRefreshing() = 0;
};

}  // namespace kuldar
