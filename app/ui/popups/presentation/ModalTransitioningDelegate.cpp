#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include "app/ui/popups/presentation/ModalTransitionAnimator.h"
#include "app/ui/popups/presentation/PopoutModalPresentationController.h"

namespace kuldar {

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
    return std::make_unique<ModalTransitionAnimator>(false, startingRect);
}

}  // namespace kuldar
