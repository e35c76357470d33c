/*
 * Turns one set of drawer settings into the pieces a transition asks for: a presentation
 * controller, and an animator for each direction. Each request makes a new object and hands it to
 * the caller, so the delegate keeps no track of what it has made. The type goes to both kinds of
 * piece, so that the frame and the slide use the same edge.
 */
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"

#include "app/ui/popups/presentation/DrawerPresentationController.h"
#include "app/ui/popups/presentation/DrawerTransitionAnimator.h"

namespace kuldar {

DrawerTransitioningDelegate::DrawerTransitioningDelegate(DrawerType drawerType, double maxDimension,
                                                         bool shouldBlurBackground)
    : drawerType_(drawerType), maxDimension_(maxDimension), shouldBlurBackground_(shouldBlurBackground) {}

std::unique_ptr<PresentationController> DrawerTransitioningDelegate::presentationController(ViewController* presented,
                                                                                           ViewController* presenting,
                                                                                           ViewController*) {
    auto controller = std::make_unique<DrawerPresentationController>(presented, presenting);
    controller->setDrawerType(drawerType_);
    controller->setMaxDimension(maxDimension_);
    controller->setShouldBlurBackground(shouldBlurBackground_);
    // A copy: a block set on the delegate later reaches the next presentation, not this one.
    controller->setDismissBlock(dismissBlock_);
    return controller;
}

std::unique_ptr<TransitionAnimator> DrawerTransitioningDelegate::animatorForPresentation(ViewController*, ViewController*,
                                                                                        ViewController*) {
    return std::make_unique<DrawerTransitionAnimator>(true, drawerType_);
}

std::unique_ptr<TransitionAnimator> DrawerTransitioningDelegate::animatorForDismissal(ViewController*) {
    // With false the slide runs from the drawer's current geometry out past its edge.
    return std::make_unique<DrawerTransitionAnimator>(false, drawerType_);
}

}  // namespace kuldar
