#include "app/account/signup/screens/SignUpNavigationController.h"

#include "app/account/signup/screens/SignUpGradientView.h"

namespace kuldar {

SignUpNavigationController::SignUpNavigationController(ViewController* root) : NavigationController(root) {
    SignUpGradientView::installIn(this);
}

}  // namespace kuldar
