#pragma once

namespace kuldar {

class ViewController;

// The firmware update progress screen the main screens hold while a robot is updated.
class FirmwareUpdateScreen {
public:
    virtual ~FirmwareUpdateScreen() = default;
    virtual ViewController* viewController() = 0;
    // A fraction from 0 to 1.
    virtual void updateProgress(double fraction) = 0;
};

}  // namespace kuldar
