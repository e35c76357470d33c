#pragma once

#include "app/ui/popups/presentation/BackdropPresentationController.h"
#include "app/ui/popups/presentation/PopoutOptions.h"

namespace kuldar {

// The pop-out card's presentation: black dimming at 0.8 over the container, faded with the
// transitions; the card at its size and centre; a tap on the dimming (see dismiss()).
class PopoutModalPresentationController : public BackdropPresentationController {
    Q_OBJECT
public:
    // Black at 0.8; the dimming view's own alpha fades from 0 to 1 and back.
    static QColor dimmingColor();

    PopoutModalPresentationController(ViewController* presented, ViewController* presenting);

    const PopoutOptions& options() const { return options_; }
    void setOptions(const PopoutOptions& options) { options_ = options; }
    // Null once removed.
    BackdropView* dimmingView() const { return backdrop(); }

    QRect frameOfPresentedViewInContainerView() const override;
    QSize sizeForChildContentContainer(ViewController* child, QSize parentSize) const override;

    // A tap on the dimming: nothing while the progress HUD is visible or taps are ignored; else
    // the dismiss block when there is one (the card stays); else the card dismisses, animated.
    void dismiss() override;
    bool tapDoesSomething() const override;

private:
    PopoutOptions options_;
};

}  // namespace kuldar
