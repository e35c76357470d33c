#pragma once

#include "app/ui/screens/AppViewController.h"

namespace kuldar {

// The root of the window a video player is laid over the application in: it holds the player
// and allows portrait and both landscapes, with a light status bar. The desktop window never
// turns, so the orientations only say what the player may be shown in.
class PresentVideoPlayerViewController : public AppViewController {
    Q_OBJECT
public:
    explicit PresentVideoPlayerViewController(QWidget* parent = nullptr);

    InterfaceOrientationMask supportedInterfaceOrientations() const override { return InterfaceOrientationMaskAllButUpsideDown; }
    StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::LightContent; }
    // Takes away the player it holds.
    void dismissMoviePlayerViewControllerAnimated();
};

}  // namespace kuldar
