#include "app/ui/screens/AppViewController.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/screens/InternalWindow.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/screens/PresentSensorViewController.h"
#include "app/ui/screens/ViewControllerBarItems.h"

namespace kuldar {

void AppViewController::viewDidLoad() { setBackButtonAppearance(*this); }

void AppViewController::viewWillAppear(bool) { showNavigationController(*this); }

// A screen shown in the overlay takes the overlay along: left up without its screen, the overlay
// would keep swallowing every click in the window below.
void AppViewController::pressedBackButton() {
    if (!presentingWindow_) {
        dismiss(true);
        return;
    }
    dismiss(true, [overlay = presentingWindow_] { closeOverlay(overlay); });
    presentingWindow_ = nullptr;
}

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
void AppViewController::dismissInInternalWindow() { closeOverlay(std::exchange(presentingWindow_, nullptr)); }

void AppViewController::closeOverlay(Window* overlay) {
    if (!overlay) return;
    overlay->hide();
    overlay->setRootViewController(nullptr);
    overlay->deleteLater();
}

}  // namespace kuldar
