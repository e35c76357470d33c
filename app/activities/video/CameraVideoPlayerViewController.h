#pragma once

#include "app/activities/video/PresentVideoPlayerViewController.h"

namespace kuldar {

// The root for recorded media, which is always landscape.
class CameraVideoPlayerViewController : public PresentVideoPlayerViewController {
    Q_OBJECT
public:
    explicit CameraVideoPlayerViewController(QWidget* parent = nullptr);

    InterfaceOrientationMask supportedInterfaceOrientations() const override { return InterfaceOrientationMaskLandscape; }
};

}  // namespace kuldar
