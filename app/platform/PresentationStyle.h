#pragma once

namespace kuldar {

// How a presented screen comes over the window.
enum class PresentationStyle {
    FullWindow,          // covers the whole window; the screens below disappear
    OverCurrentContext,  // covers the presenting context (see definesPresentationContext); stays transparent around its content
    Popover,             // a card anchored at a widget (setPopoverSource); a click outside dismisses it
    Custom,              // the transitioning delegate gives the backdrop, frame and animations
};

}  // namespace kuldar
