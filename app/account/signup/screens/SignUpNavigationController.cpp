/*
 * Dresses a navigation stack for sign-up: the constructor lays the gradient in and clears the bar,
 * a trait change clears the bar again, and each operation gets a fresh animator.
 */
#include "app/account/signup/screens/SignUpNavigationController.h"

#include "app/account/signup/screens/SignUpGradientView.h"
#include "app/account/signup/screens/SignUpPushTransition.h"

namespace kuldar {

SignUpNavigationController::SignUpNavigationController(ViewController* root) : NavigationController(root) {
    SignUpGradientView::installIn(this);
    SignUpGradientView::clearBar(*navigationBar());
}

void SignUpNavigationController::traitCollectionDidChange(const TraitCollection& previous) {
    // The base goes first, so that the clearing has the last word.
    NavigationController::traitCollectionDidChange(previous);
    SignUpGradientView::clearBar(*navigationBar());
}

std::unique_ptr<TransitionAnimator> SignUpNavigationController::animatorForOperation(Operation operation, ViewController*, ViewController*) {
    return std::make_unique<SignUpPushTransition>(operation);
}

}  // namespace kuldar
