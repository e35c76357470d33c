#pragma once

namespace kuldar {

class DrivingViewController;

// The screen that presented the driving screen, told once it has gone.
class DrivingViewControllerDelegate {
public:
    virtual ~DrivingViewControllerDelegate() = default;
    virtual void drivingViewControllerDidDismiss(DrivingViewController* screen) = 0;
};

}  // namespace kuldar
