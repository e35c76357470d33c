#pragma once

#include "app/platform/TransitioningDelegate.h"

namespace kuldar {

// The delegate of a custom presentation that covers its whole container (the screen draws what
// lies around its own content) and comes and goes with a cross-dissolve. It keeps no state, so
// one shared instance serves every screen presented this way.
class CrossDissolveTransition : public TransitioningDelegate {
public:
    static CrossDissolveTransition& shared();

    std::unique_ptr<TransitionAnimator> animatorForPresentation(ViewController* presented, ViewController* presenting,
                                                                ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForDismissal(ViewController* dismissed) override;
};

}  // namespace kuldar
