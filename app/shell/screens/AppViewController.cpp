#include "app/shell/screens/AppViewController.h"

#include "app/shell/core/Macros.h"
#include "app/shell/screens/InternalWindow.h"
#include "app/shell/screens/NavigationController.h"
#include "app/shell/screens/PresentSensorViewController.h"
#include "app/shell/screens/ViewControllerBarItems.h"

namespace kuldar {

void AppViewController::viewDidLoad() { setBackButtonAppearance(*this); }

void AppViewController::viewWillAppear(bool) { showNavigationController(*this); }

void AppViewController::pressedBackButton() { dismiss(true); }

void AppViewController::presentInInternalWindow() {
    Window* host = Macros::keyWindow();
    if (!host) return;
    auto* overlay = new InternalWindow(*host);
    presentingWindow_ = overlay;
    auto* root = new PresentSensorViewController;
    overlay->setRootViewController(root);
    overlay->makeKeyAndVisible();
    auto* stack = new NavigationController(this);
    stack->setModalPresentationStyle(PresentationStyle::FullWindow);  // the platform slides it up from below
    root->present(stack, true);
}

// The overlay goes with everything in it on a later turn: this may run inside one of its own
// event handlers.
void AppViewController::dismissInInternalWindow() {
    Window* overlay = std::exchange(presentingWindow_, nullptr);
    if (!overlay) return;
    overlay->hide();
    overlay->setRootViewController(nullptr);
    overlay->deleteLater();
}

}  // namespace kuldar
