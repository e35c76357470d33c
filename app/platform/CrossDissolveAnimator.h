#pragma once

#include "app/platform/TransitionContext.h"

namespace kuldar {

// The cross-dissolve modal transition: the presented screen fades in where it stands, and out
// again when dismissed. The fade is an opacity effect on the screen for the length of the
// transition only; a screen that carries an effect of its own (a layer) appears and goes without
// fading rather than lose it.
class CrossDissolveAnimator : public TransitionAnimator {
public:
    static constexpr double duration = 0.3;

    double transitionDuration(const TransitionContext&) const override { return duration; }
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;
};

}  // namespace kuldar
