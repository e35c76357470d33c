#pragma once

namespace kuldar {

// The page behind a nested page's row headers. Every press is optional: a page that does not
// answer one is simply not told of it.
class NestedContentHeaderDelegate {
public:
    virtual ~NestedContentHeaderDelegate() = default;

    virtual bool implementsPressedClose() const { return false; }
    virtual bool implementsPressedQR() const { return false; }
    virtual bool implementsPressedRefresh() const { return false; }
    virtual void pressedClose() {}
    virtual void pressedQR() {}
    virtual void pressedRefresh() {}
};

}  // namespace kuldar
