/*
 * Fades the presented screen through a temporary opacity effect, from 0 to 1 when presenting and
 * back when dismissing, then removes the effect and completes the transition.
 */
#include "app/platform/CrossDissolveAnimator.h"

#include "app/platform/Animator.h"
#include "app/platform/ViewController.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>

namespace kuldar {

void CrossDissolveAnimator::animateTransition(const std::shared_ptr<TransitionContext>& context) {
    ViewController* fading = context->presentedViewController();
    // Setting a new effect would delete the screen's own, so the transition completes at once
    // here.
    if (!fading || fading->graphicsEffect()) {
        context->completeTransition(true);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(fading);
    const bool presenting = context->isPresenting();
    effect->setOpacity(presenting ? 0.0 : 1.0);
    fading->setGraphicsEffect(effect);
    // The screen owns the effect and may delete it mid-fade; the guard lets the end handler remove
    // only this one.
    const QPointer<QGraphicsOpacityEffect> guard(effect);
    context->track(Animator::animate(
        {duration, 0, AnimationCurve::EaseInOut}, {{effect, "opacity", presenting ? 1.0 : 0.0}},
        [context, screen = QPointer<ViewController>(fading), guard] {
            // The effect goes with the fade, so the screen draws itself directly while it is up.
            if (screen && guard && screen->graphicsEffect() == guard) screen->setGraphicsEffect(nullptr);
            context->completeTransition(true);
        }));
}

}  // namespace kuldar
