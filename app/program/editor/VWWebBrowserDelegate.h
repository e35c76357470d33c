#pragma once

namespace kuldar {

// Told when the user leaves the virtual-world browser (the editor screen stops its program).
class VWWebBrowserDelegate {
public:
    virtual ~VWWebBrowserDelegate() = default;
    virtual void didDismiss() = 0;
};

}  // namespace kuldar
