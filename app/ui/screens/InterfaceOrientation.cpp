/*
 * Answers which orientations a screen allows and whether it may turn, by asking the screen itself
 * when its type has an answer and otherwise falling back to a default. A stack passes the question
 * to its top screen, so one query can run down through nested stacks until it meets a screen that
 * answers. The status bar's state is a pair of variables shared by the whole process.
 */
#include "app/ui/screens/InterfaceOrientation.h"

#include "app/platform/TraitCollection.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/screens/NavigationController.h"

namespace kuldar {

namespace {
bool statusBarHidden = false;
StatusBarStyle statusBarStyle = StatusBarStyle::Default;
}  // namespace

InterfaceOrientationMask defaultOrientations() {
    return Device::isPad() ? InterfaceOrientationMaskLandscape : InterfaceOrientationMaskPortrait;
}

InterfaceOrientationMask platformDefaultOrientations() {
    return Device::isPad() ? InterfaceOrientationMaskAll : InterfaceOrientationMaskAllButUpsideDown;
}

InterfaceOrientationMask supportedInterfaceOrientationsOf(const ViewController* screen) {
    // A null screen fails both casts and gets the defaults.
    if (auto* own = dynamic_cast<const AppViewController*>(screen)) return own->supportedInterfaceOrientations();
    if (auto* stack = dynamic_cast<const NavigationController*>(screen)) return stack->supportedInterfaceOrientations();
    return defaultOrientations();
}

bool shouldAutorotateOf(const ViewController* screen) {
    if (auto* own = dynamic_cast<const AppViewController*>(screen)) return own->shouldAutorotate();
    if (auto* stack = dynamic_cast<const NavigationController*>(screen)) return stack->shouldAutorotate();
    return true;
}

bool ApplicationStatusBar::isHidden() { return statusBarHidden; }
void ApplicationStatusBar::setHidden(bool hidden) { statusBarHidden = hidden; }
StatusBarStyle ApplicationStatusBar::style() { return statusBarStyle; }
void ApplicationStatusBar::setStyle(StatusBarStyle style) { statusBarStyle = style; }

}  // namespace kuldar
