/*
 * Plays the pop-out with a picture of the card, while the card itself stays hidden. The motion
 * between the anchor and the card's frame is worked out first, then the picture is taken and
 * posed, and then a spring drives the pose. At the end the picture goes, a card being presented is
 * shown, and the context is told.
 */
#include "app/ui/popups/presentation/ModalTransitionAnimator.h"

#include "app/platform/Animator.h"
#include "app/platform/ViewController.h"
#include "app/ui/popups/presentation/PopoutGeometry.h"
#include "app/ui/popups/presentation/PopoutSnapshot.h"

namespace kuldar {

namespace {
// The rectangle the card comes from or goes to: the starting rectangle in `screen`'s
// coordinates, or the middle of the screen; the container's middle when the screen is gone.
QRectF anchorIn(const QRect& startingRect, const ViewController* screen, const QWidget* container) {
    // A point without size: in an 800 by 600 container it lies at 400, 300.
    if (!screen) return {QRectF(container->rect()).center(), QSizeF(0, 0)};
    return PopoutGeometry::startRect(startingRect, screen, container);
}
}  // namespace

void ModalTransitionAnimator::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    QWidget* container = context->containerView();
    ViewController* card = context->presentedViewController();
    if (!container || !card) {
        context->completeTransition(true);
        return;
    }
    PopoutMotion motion;
    if (isPresenting_) {
        const QRect frame = context->presentedFrame();
        // Sized before grab(), so the picture shows the card as it will look in its frame.
        card->setGeometry(frame);
        card->raise();
        motion = PopoutMotion::growing(anchorIn(startingRect_, context->fromViewController(), container), frame);
    } else {
        motion = PopoutMotion::shrinking(card->geometry(), anchorIn(startingRect_, context->toViewController(), container));
    }
    auto* snapshot = new PopoutSnapshot(container, card->grab(), card->size());
    snapshot->setPose(motion.at(0));
    snapshot->show();
    snapshot->raise();
    card->hide();

    const AnimationOptions spring{duration, 0, AnimationCurve::Spring, springDamping, springVelocity};
    // Guarded pointers, as either widget may be deleted during the run. The closures take nothing
    // from this animator, so they do not need it alive.
    QPointer<PopoutSnapshot> picture(snapshot);
    QPointer<ViewController> shown(card);
    const bool presenting = isPresenting_;
    context->track(Animator::animate(
        spring, [picture, motion](double progress) { if (picture) picture->setPose(motion.at(progress)); },
        [context, picture, shown, presenting] {
            if (picture) picture->deleteLater();
            // deleteLater() waits for the event loop, so hiding is what takes the picture away at
            // once.
            if (picture) picture->hide();
            if (presenting && shown) shown->show();
            context->completeTransition(true);
        }));
}

}  // namespace kuldar
