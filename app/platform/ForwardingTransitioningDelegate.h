#pragma once

#include "app/platform/TransitioningDelegate.h"

namespace kuldar {

// The delegate part of a screen that is its own transitioning delegate. For the screen itself it
// hands every request to ownTransitioningDelegate() (none: the presentation's defaults); for
// another screen presented with this delegate, to that screen's own delegate.
class ForwardingTransitioningDelegate : public TransitioningDelegate {
public:
    std::unique_ptr<PresentationController> presentationController(ViewController* presented,
                                                                   ViewController* presenting,
                                                                   ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForPresentation(ViewController* presented, ViewController* presenting,
                                                                ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForDismissal(ViewController* dismissed) override;

protected:
    // The screen this delegate belongs to.
    virtual const ViewController* forwardingScreen() const = 0;
    virtual TransitioningDelegate* ownTransitioningDelegate() = 0;

private:
    TransitioningDelegate* delegateFor(ViewController* concerned);
};

}  // namespace kuldar
