#pragma once

#include "app/shell/navigation/DefaultMainScreenServices.h"

#include <functional>

namespace kuldar {

// The main tab screen's services with robot management's part: the firmware update's progress
// and end come from the robot manager, and the progress screen is the robot screens' firmware
// update screen. Pending deep links load through the programs library's importer.
class ApplicationMainScreenServices : public DefaultMainScreenServices {
public:
    using DefaultMainScreenServices::DefaultMainScreenServices;

    void setFirmwareUpdateCallbacks(Progress progress, Completion completion) override;
    // Runs `ready` once a main screen has registered its firmware callbacks (at once when one
    // has): from then on a robot's firmware update shows on its screen.
    void whenFirmwareUpdatesShow(std::function<void()> ready);
    // Presented over the topmost screen presented above `from`; it goes with its screen.
    FirmwareUpdateScreen* createAndPresentFirmwareUpdate(ViewController& from) override;
    // Nothing to open when no link is pending.
    QFuture<DeepLinkTarget> loadDeepLink() override;

private:
    bool firmwareUpdatesShow_ = false;
    std::function<void()> whenFirmwareUpdatesShow_;
};

}  // namespace kuldar
