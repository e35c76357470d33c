#pragma once

#include "app/platform/TransitioningDelegate.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"

#include <memory>

namespace kuldar {

// An application stack (it reports its screen views) presented as a side drawer with a dark
// overlay: on the right in a left-to-right layout, on the left in a right-to-left one
// (reverseDrawerType() swaps that before it is presented). It is its own transitioning delegate
// and hands its own requests to drawerDelegate().
class DrawerNavigationController : public NavigationController, public TransitioningDelegate {
    Q_OBJECT
public:
    // `maxDrawerWidth` 0: the drawer takes the window's whole width.
    explicit DrawerNavigationController(ViewController* root = nullptr, double maxDrawerWidth = 0);

    double maxDrawerWidth() const { return maxDrawerWidth_; }
    // Makes a new delegate with the width, on the same side.
    void setMaxDrawerWidth(double width);
    DrawerTransitioningDelegate* drawerDelegate() const { return drawerDelegate_.get(); }
    void reverseDrawerType();
    bool prefersHomeIndicatorAutoHidden() const { return true; }

    std::unique_ptr<PresentationController> presentationController(ViewController* presented,
                                                                   ViewController* presenting,
                                                                   ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForPresentation(ViewController* presented,
                                                                ViewController* presenting,
                                                                ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForDismissal(ViewController* dismissed) override;

private:
    void makeDrawerDelegate(DrawerType type);
    // The delegate another screen names, unless that is this controller.
    TransitioningDelegate* delegateOf(ViewController* screen) const;

    double maxDrawerWidth_;
    std::unique_ptr<DrawerTransitioningDelegate> drawerDelegate_;
};

}  // namespace kuldar
