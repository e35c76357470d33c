#pragma once

#include "app/ui/screens/NavigationController.h"

namespace kuldar {

// The stack the start-up's flow lives in (the root of the storyboard "Onboarding"). A video
// played full screen from it lets it turn every way but upside down while it plays.
class StartNavigationViewController : public NavigationController {
    Q_OBJECT
public:
    explicit StartNavigationViewController(ViewController* root = nullptr, QWidget* parent = nullptr);

    bool isVideoPlayingInFullscreen() const { return videoPlayingInFullscreen_; }
    void setIsVideoPlayingInFullscreen(bool playing) { videoPlayingInFullscreen_ = playing; }

    bool shouldAutorotate() const { return true; }
    InterfaceOrientationMask supportedInterfaceOrientations() const;

private:
    bool videoPlayingInFullscreen_ = false;
};

}  // namespace kuldar
