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
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "tests/app/firmware/ShownFirmwareUpdates.h"
#include "tests/app/platform/FakeAnimationView.h"
#include "tests/app/robot/AlertsRig.h"
#include "tests/app/robot/RobotRoadRig.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace kuldar::test {

class ApplicationFirmwareRig : public RobotRoadRigOf<ShownRobotManager>, public ShownFirmwareUpdates {
protected:
    ApplicationFirmwareRig() : ShownFirmwareUpdates(rig.box) { window = showAlertsWindow(root); }
    ~ApplicationFirmwareRig() override {
        window->presentations().finishRunningTransition();
        manager.reset();
        window.reset();
        QApplication::processEvents();
        SceneRegistry::shared().clear();
        FakeAnimationView::remove();
    }

    // The manager, whose firmware updates the main screens' overlay shows; what it is told is
    // recorded on the way.
    ShownRobotManager& application() {
        if (!manager) followUpdatesOf(robot());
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

    QPointer<ViewController> root;
    std::unique_ptr<Window> window;
};

}  // namespace kuldar::test
