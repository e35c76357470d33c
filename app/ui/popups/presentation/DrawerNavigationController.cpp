/*
 * Lets a navigation stack be presented as a side drawer while passing on requests about other
 * screens. Requests about the stack itself go to drawerDelegate_; those about another screen go to
 * the delegate that screen names, or get null when it names none. The side and width are fixed in
 * drawerDelegate_ when it is made, so a change of either builds a new one.
 */
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include "app/platform/PresentationController.h"
#include "app/platform/TransitionContext.h"

namespace kuldar {

DrawerNavigationController::DrawerNavigationController(ViewController* root, double maxDrawerWidth)
    : NavigationController(root), maxDrawerWidth_(maxDrawerWidth) {
    setTransitioningDelegate(this);
    setModalPresentationStyle(PresentationStyle::Custom);
    makeDrawerDelegate(layoutDirection() == Qt::RightToLeft ? DrawerType::Left : DrawerType::Right);
}

void DrawerNavigationController::setMaxDrawerWidth(double width) {
    maxDrawerWidth_ = width;
    makeDrawerDelegate(drawerDelegate_->drawerType());
}

// Goes by the layout direction and not by the current side: a second call in the same layout gives
// the same side again and does not swap back.
void DrawerNavigationController::reverseDrawerType() {
    makeDrawerDelegate(layoutDirection() == Qt::RightToLeft ? DrawerType::Right : DrawerType::Left);
}

// Replaces the delegate, so a pointer got earlier from drawerDelegate() dies here, and a dismiss
// block set on the old one is not carried over.
void DrawerNavigationController::makeDrawerDelegate(DrawerType type) {
    drawerDelegate_ = std::make_unique<DrawerTransitioningDelegate>(type, maxDrawerWidth_, true);
}

TransitioningDelegate* DrawerNavigationController::delegateOf(ViewController* screen) const {
    TransitioningDelegate* delegate = screen ? screen->transitioningDelegate() : nullptr;
    // For a screen whose delegate is this controller, forwarding would make the three methods
    // below call themselves without end.
    return delegate == this ? nullptr : delegate;
}

std::unique_ptr<PresentationController> DrawerNavigationController::presentationController(ViewController* presented,
                                                                                          ViewController* presenting,
                                                                                          ViewController* source) {
    if (presented == this) return drawerDelegate_->presentationController(presented, presenting, source);
    TransitioningDelegate* delegate = delegateOf(presented);
    return delegate ? delegate->presentationController(presented, presenting, source) : nullptr;
}

std::unique_ptr<TransitionAnimator> DrawerNavigationController::animatorForPresentation(ViewController* presented,
                                                                                       ViewController* presenting,
                                                                                       ViewController* source) {
    if (presented == this) return drawerDelegate_->animatorForPresentation(presented, presenting, source);
    TransitioningDelegate* delegate = delegateOf(presented);
    return delegate ? delegate->animatorForPresentation(presented, presenting, source) : nullptr;
}

std::unique_ptr<TransitionAnimator> DrawerNavigationController::animatorForDismissal(ViewController* dismissed) {
    if (dismissed == this) return drawerDelegate_->animatorForDismissal(dismissed);
    TransitioningDelegate* delegate = delegateOf(dismissed);
    return delegate ? delegate->animatorForDismissal(dismissed) : nullptr;
}

}  // namespace kuldar
