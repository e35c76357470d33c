/*
 * Keeps no state of its own: each call reads the bar from ApplicationStatusBar and the rotation
 * rules from whichever screen is presenting at that moment, so the answers can change from one
 * call to the next.
 */
#include "app/ui/popups/presentation/ModalViewController.h"

namespace kuldar {

bool ModalViewController::prefersStatusBarHidden() const { return ApplicationStatusBar::isHidden(); }

StatusBarStyle ModalViewController::preferredStatusBarStyle() const { return ApplicationStatusBar::style(); }

bool ModalViewController::shouldAutorotate() const {
    const ViewController* presenter = presentingViewController();
    return presenter ? shouldAutorotateOf(presenter) : true;
}

InterfaceOrientationMask ModalViewController::supportedInterfaceOrientations() const {
    const ViewController* presenter = presentingViewController();
    return presenter ? supportedInterfaceOrientationsOf(presenter) : defaultOrientations();
}

}  // namespace kuldar
