#pragma once

#include "app/platform/ViewController.h"
#include "app/ui/popups/presentation/InterfaceOrientation.h"

namespace kuldar {

// The base of small modal screens (alerts, text entry, panels, popups): its status bar is the
// application's, and it turns as the screen that presents it does.
class ModalViewController : public ViewController {
    Q_OBJECT
public:
    using ViewController::ViewController;

    virtual bool prefersStatusBarHidden() const;
    virtual StatusBarStyle preferredStatusBarStyle() const;
    // The presenting screen's answers; without one, any turn, to the default orientations.
    virtual bool shouldAutorotate() const;
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const;
};

}  // namespace kuldar
