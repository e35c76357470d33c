/*
 * Carries the state of one presentation or dismissal and makes sure that its completion callback
 * runs at most once. The animator ends the transition through completeTransition(), while
 * finishNow() forces the same end early.
 */
#include "app/platform/TransitionContext.h"

#include "app/platform/Animator.h"
#include "app/platform/ViewController.h"

namespace kuldar {

TransitionContext::TransitionContext(QWidget* container, ViewController* from, ViewController* to, bool presenting,
                                     bool animated, QRect presentedFrame, std::function<void(bool)> onComplete)
    : container_(container),
      from_(from),
      to_(to),
      presenting_(presenting),
      animated_(animated),
      presentedFrame_(presentedFrame),
      onComplete_(std::move(onComplete)) {}

QWidget* TransitionContext::containerView() const { return container_; }
ViewController* TransitionContext::fromViewController() const { return from_; }
ViewController* TransitionContext::toViewController() const { return to_; }
ViewController* TransitionContext::presentedViewController() const { return presenting_ ? to_ : from_; }

void TransitionContext::track(std::shared_ptr<AnimationRun> run) { runs_.append(std::move(run)); }

void TransitionContext::completeTransition(bool completed) {
    if (complete_) return;
    // Set before the callback runs, so a call made from inside it returns at once.
    complete_ = true;
    if (auto onComplete = std::move(onComplete_)) onComplete(completed);
}

void TransitionContext::finishNow() {
    // The copy keeps the loop steady if finishing a run changes the list.
    const auto runs = runs_;
    for (const auto& run : runs) run->finish();
    // Does nothing when the end of a run has already completed the transition.
    completeTransition(true);
}

}  // namespace kuldar
