#pragma once

#include "app/shell/navigation/LeastMainScreenServices.h"

namespace kuldar {

// The main tab screen's services with robot management's part: the firmware update's progress
// and end come from the robot manager, and the progress screen is the robot screens' firmware
// update screen.
class ApplicationMainScreenServices : public LeastMainScreenServices {
public:
    using LeastMainScreenServices::LeastMainScreenServices;

    void setFirmwareUpdateCallbacks(Progress progress, Completion completion) override;
    // Presented over the topmost screen presented above `from`; it goes with its screen.
    FirmwareUpdateScreen* createAndPresentFirmwareUpdate(ViewController& from) override;
};

}  // namespace kuldar
