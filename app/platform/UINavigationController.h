#pragma once

#include "app/platform/ViewController.h"

#include <memory>

namespace kuldar {

class AnimationRun;
class NavigationBar;
class TransitionAnimator;
class TransitionContext;

// The platform's stack of screens under a navigation bar; only the top one is shown. Screens
// removed from the stack (popped, or left out of setViewControllers) are deleted once their
// transition has ended; the lists returned by the pops stay valid until control returns to the
// event loop. The application's stacks are its subclass NavigationController
// (app/ui/screens/), which reports every screen view.
class UINavigationController : public ViewController {
    Q_OBJECT
public:
    static constexpr double transitionDuration = 0.35;

    // What an animated change of the top screen is: a new screen on top, or a return to one below.
    enum class Operation { None = 0, Push = 1, Pop = 2 };

    explicit UINavigationController(ViewController* root = nullptr, QWidget* parent = nullptr);

    const QList<ViewController*>& viewControllers() const { return stack_; }
    ViewController* topViewController() const { return stack_.isEmpty() ? nullptr : stack_.last(); }
    // What the user sees of this stack: a screen presented over the top one, else the top one.
    ViewController* visibleViewController() const;

    virtual void pushViewController(ViewController* screen, bool animated, Completion completion = {});
    virtual ViewController* popViewController(bool animated, Completion completion = {});
    virtual QList<ViewController*> popToViewController(ViewController* screen, bool animated, Completion completion = {});
    virtual QList<ViewController*> popToRootViewController(bool animated, Completion completion = {});
    virtual void setViewControllers(const QList<ViewController*>& screens, bool animated, Completion completion = {});

    NavigationBar* navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    virtual void setNavigationBarHidden(bool hidden, bool animated);

    // Ends a push or pop under way at once (the next one does so by itself).
    void finishRunningTransition();

protected:
    // The animator of an animated push or pop shown on screen; none (the default) slides the
    // screens the platform's way. The animator moves `from` and `to` inside the stack's content.
    virtual std::unique_ptr<TransitionAnimator> animatorForOperation(Operation operation, ViewController* from, ViewController* to);

    QList<ViewController*> childrenFollowingAppearance() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<ViewController*> popTo(ViewController* screen, bool animated, Completion completion);
    void changeStack(QList<ViewController*> screens, bool animated, Completion completion);
    void updateBar();
    void placeTop();

    QList<ViewController*> stack_;
    NavigationBar* bar_;
    QWidget* content_;
    bool barHidden_ = false;
    std::shared_ptr<AnimationRun> running_;
    std::shared_ptr<TransitionContext> runningContext_;
};

}  // namespace kuldar
