#pragma once

#include "app/platform/TransitionContext.h"

#include <QRect>

namespace kuldar {

// The pop-out: the card grows from a hundredth of its size at the starting rectangle's centre
// to its frame, and shrinks back (fading out) when it goes; a 0.4 s spring either way. The
// transition always ends as complete.
class ModalTransitionAnimator : public TransitionAnimator {
public:
    static constexpr double duration = 0.4;
    static constexpr double springDamping = 0.8;
    static constexpr double springVelocity = 2.0;

    ModalTransitionAnimator(bool isPresenting, QRect startingRect)
        : isPresenting_(isPresenting), startingRect_(startingRect) {}

    bool isPresenting() const { return isPresenting_; }
    QRect startingRect() const { return startingRect_; }

    double transitionDuration(const TransitionContext&) const override { return duration; }
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;

private:
    bool isPresenting_;
    QRect startingRect_;
};

}  // namespace kuldar
