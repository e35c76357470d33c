#pragma once

#include "app/platform/TransitionContext.h"

namespace kuldar {

// The standard modal transition: the presented screen slides up from the bottom edge of its
// container and back down when dismissed.
class CoverVerticalAnimator : public TransitionAnimator {
public:
    static constexpr double duration = 0.3;

    double transitionDuration(const TransitionContext&) const override { return duration; }
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;
};

}  // namespace kuldar
