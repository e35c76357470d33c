#include "app/ui/screens/ViewControllerPresentation.h"

#include "app/platform/UINavigationController.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/screens/WindowCrossFade.h"
#include "app/ui/kit/base/Storyboard.h"

#include <QPointer>

namespace kuldar {

namespace {
UINavigationController* asStack(ViewController* screen) { return qobject_cast<UINavigationController*>(screen); }

ViewController* keyWindowRoot() {
    Window* window = Macros::keyWindow();
    return window ? window->rootViewController() : nullptr;
}
}  // namespace

// The platform takes every level above the one dismissed first, top down, so one call closes them
// all (screen by screen, each told to go, the lowest would stay whenever two or more are up).
void closeAllPresentedViewControllers(ViewController& screen) {
    if (screen.presentedViewController()) screen.dismiss(false);
}

void closeAllPresentingViewControllers(ViewController& screen) {
    ViewController* presenter = screen.presentingViewController();
    if (!presenter) return;
    while (ViewController* below = presenter->presentingViewController()) {
        presenter->dismiss(false);
        presenter = below;
    }
    presenter->dismiss(true);
}

ViewController* rootViewControllerFrom(ViewController* screen) {
    UINavigationController* stack = asStack(screen);
    return stack ? stack->topViewController() : screen;
}

ViewController* rootViewController() { return rootViewControllerFrom(keyWindowRoot()); }

ViewController* rootOrModalViewControllerFrom(ViewController* screen) {
    ViewController* current = screen;
    if (UINavigationController* stack = asStack(current)) current = stack->topViewController();
    while (current && current->presentedViewController()) {
        if (UINavigationController* stack = asStack(current)) current = stack->topViewController();
        current = current->presentedViewController();
    }
    return current;
}

ViewController* rootOrModalViewController() { return rootOrModalViewControllerFrom(keyWindowRoot()); }

bool canPerformSegueWithIdentifier(const ViewController& screen, const QString& identifier) {
    return screen.canPerformSegue(identifier);
}

// A root that is replaced goes on a later turn; its presentations are closed before it is, so that
// the new root appears once they are gone.
void startMainStoryboard(ViewController& screen) {
    Window* window = Macros::keyWindow();
    UINavigationController* stack = screen.navigationController();
    const Storyboard main = Storyboard::main();
    QPointer<ViewController> oldRoot = window ? window->rootViewController() : nullptr;
    if (stack) {
        ViewController* next = main.instantiateViewControllerWithIdentifier(QStringLiteral("NewMain"));
        stack->setNavigationBarHidden(false, false);
        stack->pushViewController(next, true);
        if (oldRoot) closeAllPresentedViewControllers(*oldRoot);
        return;
    }
    if (!window) return;
    if (oldRoot) closeAllPresentedViewControllers(*oldRoot);
    crossFadeWindow(*window, 0.2);
    window->setRootViewController(main.instantiateViewControllerWithIdentifier(QStringLiteral("MainNav")));
}

}  // namespace kuldar
