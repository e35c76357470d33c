#pragma once

namespace kuldar {

class ShowcaseOverlayView;

// What a coach mark asks of the screen that shows it.
class ShowcaseOverlayViewDelegate {
public:
    virtual ~ShowcaseOverlayViewDelegate() = default;

    // Whether the close button shows and works.
    virtual bool shouldShowCloseButton(ShowcaseOverlayView* overlay) = 0;
    // After the coach mark has gone. Delegates that need not know leave it as it is.
    virtual void closeOverlay(ShowcaseOverlayView* /*overlay*/) {}
};

}  // namespace kuldar
