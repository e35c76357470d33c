/*
 * Hands out a fresh cross-dissolve animator for each presentation and dismissal, whichever screens
 * are involved; the animator itself reads the direction from its context, so both methods can
 * return the same kind.
 */
#include "app/platform/CrossDissolveTransition.h"

#include "app/platform/CrossDissolveAnimator.h"

namespace kuldar {

CrossDissolveTransition& CrossDissolveTransition::shared() {
    static CrossDissolveTransition transition;
    return transition;
}

std::unique_ptr<TransitionAnimator> CrossDissolveTransition::animatorForPresentation(ViewController*, ViewController*,
                                                                                     ViewController*) {
    return std::make_unique<CrossDissolveAnimator>();
}

std::unique_ptr<TransitionAnimator> CrossDissolveTransition::animatorForDismissal(ViewController*) {
    return std::make_unique<CrossDissolveAnimator>();
}

}  // namespace kuldar
