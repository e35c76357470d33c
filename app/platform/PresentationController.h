#pragma once

#include "app/platform/ViewController.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

namespace kuldar {


// The part of one presentation that stays while the screen is up: what lies behind the
// presented screen (a backdrop), where the screen stands, and taps outside it. Made for each
// presentation; the base class places the screen over the whole container and adds nothing.
class PresentationController : public QObject {
    Q_OBJECT
public:
    PresentationController(ViewController* presented, ViewController* presenting);

    ViewController* presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const { return presenting_; }
    // The widget that holds the backdrop and the presented screen; set before the first hook.
    QWidget* containerView() const { return container_; }
    // Of the transition under way: whether it animates, and for how long.
    bool isAnimated() const { return animated_; }
    double transitionDuration() const { return duration_; }

    virtual void presentationTransitionWillBegin() {}
    virtual void presentationTransitionDidEnd(bool /*completed*/) {}
    virtual void dismissalTransitionWillBegin() {}
    virtual void dismissalTransitionDidEnd(bool /*completed*/) {}
    // Called when the container changes size; the base places the presented screen again.
    virtual void containerViewWillLayoutSubviews();
    virtual QRect frameOfPresentedViewInContainerView() const;
    virtual QSize sizeForChildContentContainer(ViewController* child, QSize parentSize) const;
    // Escape: does what a click outside the presented screen does. False when such a click does
    // nothing, so that the key goes on to whoever else wants it.
    virtual bool clickOutside() { return false; }

private:
    friend class PresentationStack;

    QPointer<ViewController> presented_;
    QPointer<ViewController> presenting_;
    QPointer<QWidget> container_;
    bool animated_ = false;
    double duration_ = 0;
};

}  // namespace kuldar
