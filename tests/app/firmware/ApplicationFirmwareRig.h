#pragma once

// A firmware update as the running application makes it, offscreen on virtual time: robot
// management with its real popups over a shown window, the application's firmware check over the
// bundled firmware, the toy layer's update jobs, the real engine, toy box and link core, and the
// simulated robots with the old-firmware robots of --simulated-robots. The progress goes to the
// firmware update screen through the overlay the main screens keep and the application's main
// screen services.
#include "app/platform/Animator.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/Window.h"
#include "app/robot/screens/FirmwareUpdateViewController.h"
#include "app/shell/ApplicationMainScreenServices.h"
#include "app/shell/navigation/FirmwareOverlay.h"
#include "app/shell/navigation/FirmwareUpdateScreen.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "firmware/toy/KDRFirmwareCoreBridge.h"
#include "firmware/toy/KDRFirmwareMessageReceived.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "sdk/core/KDRFirmwareUpdaterFactory.h"
#include "tests/app/platform/FakeAnimationView.h"
#include "tests/app/robot/AlertsRig.h"
#include "tests/app/robot/RobotRoadRig.h"

#include <QApplication>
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

class ApplicationFirmwareRig : public RobotRoadRigOf<ShownRobotManager> {
protected:
    // Every update job's reports of the Bluetooth state.
    std::shared_ptr<BluetoothReportCounter> bluetooth = std::make_shared<BluetoothReportCounter>();

    ApplicationFirmwareRig() {
        window = showAlertsWindow(root);
        MainScreenServices::install(&services);
        // The application's factory of update jobs, each job also heard by the test.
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
        KDRFirmwareUpdater::useToyBox(rig.box);
    }
    ~ApplicationFirmwareRig() override {
        window->presentations().finishRunningTransition();
        manager.reset();
        MainScreenServices::install(nullptr);
        window.reset();
        QApplication::processEvents();
        KDRFirmwareCoreBridge::sharedBridge().finalFirmwareUpdaterCore();
        KDRFirmwareUpdater::useToyBox({});
        KDRFirmwareUpdaterFactory::install({});
        SceneRegistry::shared().clear();
        FakeAnimationView::remove();
    }

    // The manager, whose firmware updates the main screens' overlay shows; what it is told is
    // recorded on the way.
    ShownRobotManager& application() {
        if (!manager) {
            robot().setFirmwareUpdateProgressCallback(
                [this](double fraction) {
                    progress.push_back(fraction);
                    overlay.progress(fraction);
                    auto* shown = overlay.screen() ? qobject_cast<FirmwareUpdateViewController*>(overlay.screen()->viewController())
                                                   : nullptr;
                    if (shown && shown != screen) ++screensPresented;
                    screen = shown;
                    shownProgress.push_back(screen ? screen->progress() : -1);
                },
                [this](const std::optional<Error>& error) {
                    ends.push_back(error);
                    overlay.completed();
                });
        }
        return robot();
    }

    // Connects the robot as a user picks it in the list and lets the check run.
    void connect(const SimRobot& simulated, int robotType) {
        using namespace std::chrono_literals;
        application().scanForRobotsOfType(robotType);
        pass(2s);
        robot().connectToRobot(QString::fromStdString(simulated.name()));
        for (int turn = 0; turn < 100 && state() != RobotState::updatingFirmware; ++turn) pass(50ms);
    }

    // Passes time until the machine is in the state, at most the limit.
    bool passUntil(const QString& wanted, std::chrono::seconds limit) {
        using namespace std::chrono_literals;
        for (auto left = std::chrono::milliseconds(limit); left > 0ms && state() != wanted; left -= 1s) pass(1s);
        return state() == wanted;
    }

    QString popupTitle() {
        PopupViewControllerAnimation* shown = manager ? manager->connectionPopup() : nullptr;
        return shown ? shown->animationTitleLabel()->text() : QString();
    }

    std::vector<double> progress;      // as the screen was given it
    std::vector<double> shownProgress;  // as the screen showed it after each report
    int screensPresented = 0;
    std::vector<std::optional<Error>> ends;
    QPointer<FirmwareUpdateViewController> screen;
    // The application's: the main screens' overlay, whose screen the main screen services make.
    ApplicationMainScreenServices services{nullptr, nullptr};
    FirmwareOverlay overlay;
    QPointer<ViewController> root;
    std::unique_ptr<Window> window;

};

}  // namespace kuldar::test
