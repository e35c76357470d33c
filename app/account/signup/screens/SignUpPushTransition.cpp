/*
 * Slides two screens side by side: the new one is placed just outside the container, then both
 * geometries are animated together and the context is told when they have arrived.
 */
#include "app/account/signup/screens/SignUpPushTransition.h"

#include "app/platform/Animator.h"
#include "app/platform/ViewController.h"

namespace kuldar {

void SignUpPushTransition::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    QWidget* container = context->containerView();
    ViewController* from = context->fromViewController();
    ViewController* to = context->toViewController();
    // With a side missing there is nothing to slide, but the context still has to be completed.
    if (!container || !from || !to) return context->completeTransition(true);
    const QRect start = from->geometry();
    const int width = container->width();
    QRect fromEnd = start;
    if (operation_ == UINavigationController::Operation::Push) {
        // Subtracting start.x() makes the left edge exactly width: in a container 400 wide, the
        // new screen starts at 400 and the old ends at -400.
        to->setGeometry(start.translated(width - start.x(), 0));
        fromEnd.moveLeft(-width);
    } else if (operation_ == UINavigationController::Operation::Pop) {
        to->setGeometry(start.translated(-width - start.x(), 0));
        fromEnd.moveLeft(width);
    }
    to->show();
    to->raise();
    const QRect frame = container->rect();
    const AnimationOptions options{duration, 0, AnimationCurve::Spring, springDamping, springVelocity};
    context->track(Animator::animate(options, {{to, "geometry", frame}, {from, "geometry", fromEnd}},
                                     [context, to = QPointer<ViewController>(to), frame] {
                                         // The QPointer is null if the screen was destroyed
                                         // meanwhile.
                                         if (to) to->setGeometry(frame);
                                         context->completeTransition(true);
                                     }));
}

}  // namespace kuldar
