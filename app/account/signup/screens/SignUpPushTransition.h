#pragma once

#include "app/platform/TransitionContext.h"
#include "app/platform/UINavigationController.h"

namespace kuldar {

// The sign-up stacks' slide: a push brings the new screen in from the right while the old one
// leaves to the left, a pop the other way round, both over the same time and never overshooting.
class SignUpPushTransition : public TransitionAnimator {
public:
    static constexpr double duration = 0.35;
    // So heavily damped that the slide settles without passing its end.
    static constexpr double springDamping = 1000;
    static constexpr double springVelocity = 1.0;

    explicit SignUpPushTransition(UINavigationController::Operation operation) : operation_(operation) {}

    UINavigationController::Operation navigationControllerOperation() const { return operation_; }

    double transitionDuration(const TransitionContext&) const override { return duration; }
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;

private:
    UINavigationController::Operation operation_;
};

}  // namespace kuldar
