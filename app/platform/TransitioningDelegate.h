#pragma once

#include <memory>

namespace kuldar {

class PresentationController;
class TransitionAnimator;
class ViewController;

// Gives a custom presentation its pieces. Each answer may be null, which takes the default of
// the presented screen's style.
class TransitioningDelegate {
public:
    virtual ~TransitioningDelegate() = default;
    virtual std::unique_ptr<PresentationController> presentationController(ViewController* presented,
                                                                           ViewController* presenting,
                                                                           ViewController* source);
    virtual std::unique_ptr<TransitionAnimator> animatorForPresentation(ViewController* presented,
                                                                        ViewController* presenting,
                                                                        ViewController* source);
    virtual std::unique_ptr<TransitionAnimator> animatorForDismissal(ViewController* dismissed);
};

}  // namespace kuldar
