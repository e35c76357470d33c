#pragma once

// Firmware updates as the running application makes and shows them, for as long as this lives:
// the application's factory of update jobs over the test's toy box (every job also heard by the
// test), and robot management's reports going to the main screens' overlay, whose firmware
// update screen the application's main screen services make. What the screen was told and what
// it showed are recorded on the way.
#include "app/robot/RobotManager.h"
#include "app/robot/screens/FirmwareUpdateViewController.h"
#include "app/shell/ApplicationMainScreenServices.h"
#include "app/shell/navigation/FirmwareOverlay.h"
#include "app/shell/navigation/FirmwareUpdateScreen.h"
#include "firmware/toy/KDRFirmwareCoreBridge.h"
#include "firmware/toy/KDRFirmwareMessageReceived.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "sdk/core/KDRFirmwareUpdaterFactory.h"
#include "sdk/toybox/KDRToyBox.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace kuldar::test {

// Hears an update job beside robot management: how often it told of the Bluetooth state.
class BluetoothReportCounter : public KDRFirmwareMessageReceived {
public:
    void success() override {}
    void failedWithReason(int32_t) override {}
    void cancelled() override {}
    void progressMade(float) override {}
    void bluetoothStateChanged(bool) override { ++reports; }

    int reports = 0;
};

class ShownFirmwareUpdates {
public:
    explicit ShownFirmwareUpdates(const std::shared_ptr<KDRToyBox>& box) {
        MainScreenServices::install(&services);
        KDRFirmwareUpdaterFactory::install(
            [counter = bluetooth](void* nativeToy, const std::string& name, const std::optional<std::string>& macAddress) {
                auto job = macAddress ? KDRFirmwareUpdater::initWithRobotName(name, macAddress)
                                      : KDRFirmwareUpdater::initWithRobotName(name);
                if (job) {
                    job->setNativeToy(nativeToy);
                    job->addMessageListener(counter);
                }
                return job;
            });
        KDRFirmwareUpdater::useToyBox(box);
    }
    // After the robot manager has gone: a job it still held would outlive the engine.
    ~ShownFirmwareUpdates() {
        MainScreenServices::install(nullptr);
        KDRFirmwareCoreBridge::sharedBridge().finalFirmwareUpdaterCore();
        KDRFirmwareUpdater::useToyBox({});
        KDRFirmwareUpdaterFactory::install({});
    }
    ShownFirmwareUpdates(const ShownFirmwareUpdates&) = delete;
    ShownFirmwareUpdates& operator=(const ShownFirmwareUpdates&) = delete;

    // The manager's reports go to the overlay from now on, as a main screen registers them.
    void followUpdatesOf(RobotManager& manager) {
        manager.setFirmwareUpdateProgressCallback(
            [this](double fraction) {
                progress.push_back(fraction);
                overlay.progress(fraction);
                auto* shown = overlay.screen() ? qobject_cast<FirmwareUpdateViewController*>(overlay.screen()->viewController())
                                               : nullptr;
                if (shown && shown != updateScreen) ++screensPresented;
                updateScreen = shown;
                shownProgress.push_back(updateScreen ? updateScreen->progress() : -1);
            },
            [this](const std::optional<Error>& error) {
                ends.push_back(error);
                overlay.completed();
            });
    }

    // Every update job's reports of the Bluetooth state.
    std::shared_ptr<BluetoothReportCounter> bluetooth = std::make_shared<BluetoothReportCounter>();
    std::vector<double> progress;       // as the screen was given it
    std::vector<double> shownProgress;  // as the screen showed it after each report
    int screensPresented = 0;
    std::vector<std::optional<Error>> ends;
    QPointer<FirmwareUpdateViewController> updateScreen;
    // The application's: the main screens' overlay, whose screen the main screen services make.
    ApplicationMainScreenServices services{nullptr, nullptr};
    FirmwareOverlay overlay;
};

}  // namespace kuldar::test
