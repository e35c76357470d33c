/*
 * Gives the main tab screen its firmware update and deep link services by forwarding to the robot
 * manager, the robot screens and the importer. Registering the firmware callbacks also releases a
 * waiting callback, so whenFirmwareUpdatesShow works before or after it.
 */
#include "app/shell/ApplicationMainScreenServices.h"

#include "app/platform/Futures.h"
#include "app/programs/deeplink/DeepLinkImporter.h"
#include "app/robot/RobotManager.h"
#include "app/robot/screens/FirmwareUpdateViewController.h"
#include "app/shell/navigation/FirmwareUpdateScreen.h"

#include <utility>

namespace kuldar {

namespace {

// The main screen's view of the firmware update screen; a child of the screen, so it goes with it.
class FirmwareUpdateScreenOf : public QObject, public FirmwareUpdateScreen {
public:
    explicit FirmwareUpdateScreenOf(FirmwareUpdateViewController* screen) : QObject(screen), screen_(screen) {}

    ViewController* viewController() override { return screen_; }
    void updateProgress(double fraction) override { screen_->updateProgress(fraction); }

private:
    FirmwareUpdateViewController* screen_;
};

}  // namespace

void ApplicationMainScreenServices::setFirmwareUpdateCallbacks(Progress progress, Completion completion) {
    // The error is dropped here: completion runs alike whether or not one is given.
    RobotManager::sharedInstance().setFirmwareUpdateProgressCallback(
        std::move(progress), [completion = std::move(completion)](const std::optional<Error>&) {
            if (completion) completion();
        });
    // Set before ready runs, so a whenFirmwareUpdatesShow call made inside it runs at once instead
    // of being stored.
    firmwareUpdatesShow_ = true;
    // The exchange empties the slot first, so a second registration does not run the same callback
    // again.
    if (auto ready = std::exchange(whenFirmwareUpdatesShow_, {})) ready();
}

void ApplicationMainScreenServices::whenFirmwareUpdatesShow(std::function<void()> ready) {
    if (firmwareUpdatesShow_) {
        if (ready) ready();
        return;
    }
    // There is one slot: a second caller before registration replaces the first, which then never
    // runs.
    whenFirmwareUpdatesShow_ = std::move(ready);
}

FirmwareUpdateScreen* ApplicationMainScreenServices::createAndPresentFirmwareUpdate(ViewController& from) {
    FirmwareUpdateViewController* screen = FirmwareUpdateViewController::createAndPresentFromViewController(&from);
    return screen ? new FirmwareUpdateScreenOf(screen) : nullptr;
}

QFuture<DeepLinkTarget> ApplicationMainScreenServices::loadDeepLink() {
    if (std::optional<QFuture<DeepLinkTarget>> loading = DeepLinkImporter::sharedInstance().loadDeepLink()) return *loading;
    return Futures::ready(DeepLinkTarget{});
}

}  // namespace kuldar
