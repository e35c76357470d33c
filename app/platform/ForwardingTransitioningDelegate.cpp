/*
 * Answers each transition request in two steps: delegateFor picks the delegate that decides, then
 * the call goes to it with its arguments unchanged. The pick depends only on the screen being
 * presented or dismissed; `presenting` and `source` are just passed along. Without a delegate the
 * methods return null.
 */
#include "app/platform/ForwardingTransitioningDelegate.h"

#include "app/platform/PresentationController.h"
#include "app/platform/TransitionContext.h"
#include "app/platform/ViewController.h"

namespace kuldar {

TransitioningDelegate* ForwardingTransitioningDelegate::delegateFor(ViewController* concerned) {
    // Tested first, so the screen's own requests never depend on what its transitioningDelegate()
    // returns.
    if (concerned && concerned == forwardingScreen()) return ownTransitioningDelegate();
    TransitioningDelegate* own = concerned ? concerned->transitioningDelegate() : nullptr;
    // Another screen may have this very object as its delegate. Returning it would make the
    // calling method call itself with the same arguments without end, so that case counts as no
    // delegate.
    return own == this ? nullptr : own;
}

std::unique_ptr<PresentationController> ForwardingTransitioningDelegate::presentationController(ViewController* presented,
                                                                                               ViewController* presenting,
                                                                                               ViewController* source) {
    TransitioningDelegate* delegate = delegateFor(presented);
    return delegate ? delegate->presentationController(presented, presenting, source) : nullptr;
}

std::unique_ptr<TransitionAnimator> ForwardingTransitioningDelegate::animatorForPresentation(ViewController* presented,
                                                                                            ViewController* presenting,
                                                                                            ViewController* source) {
    TransitioningDelegate* delegate = delegateFor(presented);
    return delegate ? delegate->animatorForPresentation(presented, presenting, source) : nullptr;
}

std::unique_ptr<TransitionAnimator> ForwardingTransitioningDelegate::animatorForDismissal(ViewController* dismissed) {
    TransitioningDelegate* delegate = delegateFor(dismissed);
    return delegate ? delegate->animatorForDismissal(dismissed) : nullptr;
}

}  // namespace kuldar
