#pragma once

namespace kuldar {

// The title bar a window scene may own, whose title screens hide or show. The desktop window's
// title bar belongs to the window manager, so `Macros::titlebar()` has none to give; a screen
// asks and leaves the title alone.
class TitleBar {
public:
    virtual ~TitleBar() = default;
    virtual void setTitleVisible(bool visible) = 0;
};

}  // namespace kuldar
