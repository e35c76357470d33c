#pragma once

#include "app/ui/screens/AppViewController.h"

namespace kuldar {

// The base of small modal screens (alerts, text entry, panels, popups): its status bar is the
// application's, and it turns as the screen that presents it does.
class ModalViewController : public AppViewController {
    Q_OBJECT
public:
    using AppViewController::AppViewController;

    virtual bool prefersStatusBarHidden() const;
    virtual StatusBarStyle preferredStatusBarStyle() const;
    // The presenting screen's answers; without one, any turn, to the default orientations.
    bool shouldAutorotate() const override;
    InterfaceOrientationMask supportedInterfaceOrientations() const override;
};

}  // namespace kuldar
