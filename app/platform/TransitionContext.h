#pragma once

#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class QWidget;

namespace kuldar {

class AnimationRun;
class ViewController;

// What an animator needs to move one presentation or dismissal: the container, both screens,
// the frames, and the call that ends the transition. An animator registers its animations with
// track() so that a transition interrupted by the next one can be finished at once.
class TransitionContext {
public:
    TransitionContext(QWidget* container, ViewController* from, ViewController* to, bool presenting, bool animated,
                      QRect presentedFrame, std::function<void(bool completed)> onComplete);

    QWidget* containerView() const;
    ViewController* fromViewController() const;
    ViewController* toViewController() const;
    ViewController* presentedViewController() const;
    bool isPresenting() const { return presenting_; }
    bool isAnimated() const { return animated_; }
    // Where the presented screen stands when it is up, in container coordinates.
    QRect presentedFrame() const { return presentedFrame_; }

    void track(std::shared_ptr<AnimationRun> run);
    void completeTransition(bool completed);
    bool isComplete() const { return complete_; }
    // Jumps every tracked animation to its end; completes the transition if it has not ended.
    void finishNow();

private:
    QPointer<QWidget> container_;
    QPointer<ViewController> from_;
    QPointer<ViewController> to_;
    bool presenting_;
    bool animated_;
    QRect presentedFrame_;
    std::function<void(bool)> onComplete_;
    QList<std::shared_ptr<AnimationRun>> runs_;
    bool complete_ = false;
};

// Moves the screens of one presentation or dismissal.
class TransitionAnimator {
public:
    virtual ~TransitionAnimator() = default;
    virtual double transitionDuration(const TransitionContext& context) const = 0;
    // Must end with context->completeTransition(), at once or when its animation ends.
    virtual void animateTransition(const std::shared_ptr<TransitionContext>& context) = 0;
};

}  // namespace kuldar
