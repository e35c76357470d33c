/*
 * Slides the presented screen between its final frame and a point below the container, easing out
 * on the way in and easing in on the way out, and completes the transition when the slide ends.
 */
#include "app/platform/CoverVerticalAnimator.h"

#include "app/platform/Animator.h"
#include "app/platform/ViewController.h"

namespace kuldar {

void CoverVerticalAnimator::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    ViewController* moving = context->presentedViewController();
    const QRect shown = context->presentedFrame();
    // In a container 800 high the slide starts or ends at y 800, with x unchanged.
    const QPoint below(shown.x(), context->containerView()->height());
    if (context->isPresenting()) moving->move(below);
    const QPoint end = context->isPresenting() ? shown.topLeft() : below;
    const AnimationCurve curve = context->isPresenting() ? AnimationCurve::EaseOut : AnimationCurve::EaseIn;
    context->track(Animator::animate({duration, 0, curve}, {{moving, "pos", end}},
                                     [context] { context->completeTransition(true); }));
}

}  // namespace kuldar
