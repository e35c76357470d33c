#pragma once

namespace kuldar {

class ViewController;

// What the main screens ask of the driving screen they open: its mode (1 is driving from the
// main screens) and to come up over the window on behalf of a screen.
class DrivingScreen {
public:
    virtual ~DrivingScreen() = default;
    virtual ViewController* viewController() = 0;
    virtual void setDrivingMode(int mode) = 0;
    virtual void presentInWindowBy(ViewController& presenter) = 0;
};

}  // namespace kuldar
