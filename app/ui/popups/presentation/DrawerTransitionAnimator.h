#pragma once

#include "app/platform/TransitionContext.h"
#include "app/ui/popups/presentation/DrawerType.h"

namespace kuldar {

// The drawer's slide: in from past its edge to its frame, and back out; a 0.6 s spring without
// overshoot. The transition always ends as complete.
class DrawerTransitionAnimator : public TransitionAnimator {
public:
    static constexpr double duration = 0.6;
    static constexpr double springDamping = 1.0;
    static constexpr double springVelocity = 0.0;

    DrawerTransitionAnimator(bool isPresenting, DrawerType drawerType)
        : isPresenting_(isPresenting), drawerType_(drawerType) {}

    bool isPresenting() const { return isPresenting_; }
    DrawerType drawerType() const { return drawerType_; }

    double transitionDuration(const TransitionContext&) const override { return duration; }
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;

private:
    bool isPresenting_;
    DrawerType drawerType_;
};

}  // namespace kuldar
