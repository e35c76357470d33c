/*
 * Supplies the pop-out's presentation controller and animators from the options it inherits.
 * prepareSheet() stores the rectangle and size and points the card at this delegate; the animators
 * made later read the rectangle back. Those options are one set for the whole delegate, so
 * preparing a second card overwrites what the first was given.
 */
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include "app/platform/ViewController.h"
#include "app/ui/popups/presentation/ModalTransitionAnimator.h"
#include "app/ui/popups/presentation/PopoutModalPresentationController.h"

namespace kuldar {

void ModalTransitioningDelegate::prepareSheet(ViewController& card, const QRect& from, const QSize& size) {
    startingRect = from;
    targetSize = size;
    card.setPreferredContentSize(size);
    card.setModalPresentationStyle(PresentationStyle::Custom);
    card.setTransitioningDelegate(this);
}

std::unique_ptr<PresentationController> ModalTransitioningDelegate::presentationController(ViewController* presented,
                                                                                          ViewController* presenting,
                                                                                          ViewController*) {
    auto controller = std::make_unique<PopoutModalPresentationController>(presented, presenting);
    controller->setOptions(*this);
    return controller;
}

std::unique_ptr<TransitionAnimator> ModalTransitioningDelegate::animatorForPresentation(ViewController*, ViewController*,
                                                                                       ViewController*) {
    return std::make_unique<ModalTransitionAnimator>(true, startingRect);
}

std::unique_ptr<TransitionAnimator> ModalTransitioningDelegate::animatorForDismissal(ViewController*) {
    // Read at the dismissal: if startingRect has changed while the card was up, the card shrinks
    // to the new rectangle and not to the one it grew from.
    return std::make_unique<ModalTransitionAnimator>(false, startingRect);
}

}  // namespace kuldar
