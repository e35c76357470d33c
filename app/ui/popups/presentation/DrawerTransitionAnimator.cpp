/*
 * Slides the drawer by animating its geometry between its resting frame and the same frame moved
 * past its edge, and reports the end through the context.
 */
#include "app/ui/popups/presentation/DrawerTransitionAnimator.h"

#include "app/platform/Animator.h"
#include "app/platform/ViewController.h"
#include "app/ui/popups/presentation/DrawerGeometry.h"

namespace kuldar {

void DrawerTransitionAnimator::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    ViewController* drawer = context->presentedViewController();
    if (!drawer) {
        context->completeTransition(true);
        return;
    }
    // A dismissal starts from where the drawer stands now, so it leaves without a jump even if its
    // frame has changed since it came in.
    const QRect frame = isPresenting_ ? context->presentedFrame() : drawer->geometry();
    const QRect offscreen = DrawerGeometry::offscreenFrame(drawerType_, frame);
    if (isPresenting_) drawer->raise();
    drawer->setGeometry(isPresenting_ ? offscreen : frame);
    const AnimationOptions spring{duration, 0, AnimationCurve::Spring, springDamping, springVelocity};
    // The closure keeps the context alive for the report at the end.
    context->track(Animator::animate(spring, {{drawer, "geometry", isPresenting_ ? frame : offscreen}},
                                     [context] { context->completeTransition(true); }));
}

}  // namespace kuldar
