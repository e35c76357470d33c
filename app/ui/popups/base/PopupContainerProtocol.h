#pragma once

#include <functional>

namespace kuldar {

// What a screen shown inside a container popup adopts to resize or close the popup. The popup
// sets both closures when it takes the screen in; the screen only calls them.
class PopupContainerProtocol {
public:
    using DismissClosure = std::function<void()>;
    // The content area's new height, in points.
    using ResizeClosure = std::function<void(double height)>;

    virtual ~PopupContainerProtocol() = default;
    virtual DismissClosure dismissClosure() const = 0;
    virtual void setDismissClosure(DismissClosure closure) = 0;
    virtual ResizeClosure resizeClosure() const = 0;
    virtual void setResizeClosure(ResizeClosure closure) = 0;
};

}  // namespace kuldar
