#pragma once

#include "app/platform/TransitioningDelegate.h"
#include "app/ui/popups/presentation/PopoutOptions.h"

namespace kuldar {

// The pop-out presentation: a card that grows out of the control that opened it over a black
// dimming. Set the options, give the screen PresentationStyle::Custom and this delegate, and
// present it animated. The caller keeps the delegate while the screen is up; each presentation
// and dismissal gets fresh pieces carrying the options as they are at that moment.
class ModalTransitioningDelegate : public TransitioningDelegate, public PopoutOptions {
public:
    // Makes `card` a pop-out sheet through this delegate: it grows out of `startingRect` to `size`,
    // which becomes its preferred content size too. The presenter then presents it animated.
    void prepareSheet(ViewController& card, const QRect& startingRect, const QSize& size);

    std::unique_ptr<PresentationController> presentationController(ViewController* presented,
                                                                   ViewController* presenting,
                                                                   ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForPresentation(ViewController* presented,
                                                                ViewController* presenting,
                                                                ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForDismissal(ViewController* dismissed) override;
};

}  // namespace kuldar
