/*
 * Answers orientation questions for a screen, and keeps the application's status bar settings in
 * two variables that last as long as the process.
 */
#include "app/ui/popups/presentation/InterfaceOrientation.h"

#include "app/platform/TraitCollection.h"
#include "app/ui/popups/presentation/ModalViewController.h"

namespace kuldar {

namespace {
bool statusBarHidden = false;
StatusBarStyle statusBarStyle = StatusBarStyle::Default;
}  // namespace

InterfaceOrientationMask defaultOrientations() {
    return Device::isPad() ? InterfaceOrientationMaskLandscape : InterfaceOrientationMaskPortrait;
}

InterfaceOrientationMask supportedInterfaceOrientationsOf(const ViewController* screen) {
    // qobject_cast gives null for a null screen as well as for one of another class, so both get
    // the defaults; a subclass of ModalViewController answers for itself.
    if (auto* modal = qobject_cast<const ModalViewController*>(screen)) return modal->supportedInterfaceOrientations();
    return defaultOrientations();
}

bool shouldAutorotateOf(const ViewController* screen) {
    if (auto* modal = qobject_cast<const ModalViewController*>(screen)) return modal->shouldAutorotate();
    return true;
}

bool ApplicationStatusBar::isHidden() { return statusBarHidden; }
void ApplicationStatusBar::setHidden(bool hidden) { statusBarHidden = hidden; }
StatusBarStyle ApplicationStatusBar::style() { return statusBarStyle; }
void ApplicationStatusBar::setStyle(StatusBarStyle style) { statusBarStyle = style; }

}  // namespace kuldar
