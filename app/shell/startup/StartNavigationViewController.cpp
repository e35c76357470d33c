/*
 * A navigation stack that allows every orientation but upside down while its full-screen video
 * flag is set, and otherwise answers with defaultOrientations().
 */
#include "app/shell/startup/StartNavigationViewController.h"

namespace kuldar {

StartNavigationViewController::StartNavigationViewController(ViewController* root, QWidget* parent)
    : NavigationController(root, parent) {
    setObjectName(QStringLiteral("StartNavigationViewController"));
}

InterfaceOrientationMask StartNavigationViewController::supportedInterfaceOrientations() const {
    return videoPlayingInFullscreen_ ? InterfaceOrientationMaskAllButUpsideDown : defaultOrientations();
}

}  // namespace kuldar
