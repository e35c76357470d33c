/*
 * Answers null to each question, which selects the defaults, so a subclass overrides only the
 * pieces it wants to supply. The includes provide the full types that unique_ptr needs to delete
 * what it holds.
 */
#include "app/platform/TransitioningDelegate.h"

#include "app/platform/PresentationController.h"
#include "app/platform/TransitionContext.h"

namespace kuldar {

std::unique_ptr<PresentationController> TransitioningDelegate::presentationController(ViewController*, ViewController*,
                                                                                       ViewController*) {
    return nullptr;
}

std::unique_ptr<TransitionAnimator> TransitioningDelegate::animatorForPresentation(ViewController*, ViewController*,
                                                                                   ViewController*) {
    return nullptr;
}

std::unique_ptr<TransitionAnimator> TransitioningDelegate::animatorForDismissal(ViewController*) { return nullptr; }

}  // namespace kuldar
