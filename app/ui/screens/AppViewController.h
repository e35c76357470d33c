#pragma once

#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/screens/InterfaceOrientation.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace kuldar {

// The base of the application's screens: the platform's screen with the defaults every screen of
// the application shares. Loading installs the themed back button (setBackButtonAppearance) and
// every appearance shows the navigation bar (showNavigationController); a screen that overrides
// viewDidLoad or viewWillAppear calls the base first to keep them, or leaves it out to opt out
// (a screen that hides its bar overrides viewWillAppear and calls hideNavigationController after
// the base). The answers below are the defaults a screen may override.
class AppViewController : public ViewController {
    Q_OBJECT
public:
    using ViewController::ViewController;

    // The page name a stack reports to analytics when this screen comes on top; none reports
    // nothing.
    virtual std::optional<QString> analyticsScreenTitle() const { return std::nullopt; }

    // Landscape on the tablet idiom, portrait otherwise.
    virtual InterfaceOrientationMask defaultOrientations() const { return kuldar::defaultOrientations(); }
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const { return defaultOrientations(); }
    virtual bool shouldAutorotate() const { return true; }
    virtual bool prefersHomeIndicatorAutoHidden() const { return true; }
    // The direction the screen lays itself out in.
    Qt::LayoutDirection userInterfaceLayoutDirection() const { return layoutDirection(); }

    // The themed back button's action for this screen, after its stack popped: dismisses the
    // screen, animated. A screen still in a presented stack (its root) so closes that stack; a
    // screen the stack has just popped is in no presentation, so nothing more happens. A screen
    // shown with presentInInternalWindow closes the overlay too once it has gone.
    virtual void pressedBackButton();

    // Shows this screen over everything in the key window, as the root of a new
    // NavigationController presented full-window over a PresentSensorViewController in an overlay
    // window laid over the key window; the overlay is key while shown. Nothing without a key window.
    void presentInInternalWindow();
    // Hides the overlay and lets it go, with this screen: do nothing with the screen afterwards.
    void dismissInInternalWindow();
    // The overlay while it is up, else none.
    Window* presentingWindow() const { return presentingWindow_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static void closeOverlay(Window* overlay);

    QPointer<Window> presentingWindow_;
};

}  // namespace kuldar
