#pragma once

// The robot screens over the whole road to a ready robot (real toy box, link core and simulated
// robots on virtual time) and a shown 1024 x 768 key window: the find-my-robot popup and the
// robot options sheet registered under their scenes, reaching the rig's robot manager. Its
// connection popups are recorded; the find-my-robot popup is robot management's real one.
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/Window.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/screens/PopupFindMyRobotViewController.h"
#include "app/robot/screens/RobotOptionsScenes.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "link/platform/sim/SimCommand.h"
#include "tests/app/platform/FakeAnimationView.h"
#include "tests/app/robot/AlertsWindow.h"
#include "tests/app/robot/RobotRoadRig.h"

#include <QApplication>

#include <algorithm>
#include <deque>

namespace kuldar::test {

// Robot management as the application has it for the find-my-robot popup.
class FindingRobotManager : public AlertRecordingRobotManager {
public:
    using AlertRecordingRobotManager::AlertRecordingRobotManager;

protected:
    void showPopupFindMyRobot() override { RobotManager::showPopupFindMyRobot(); }
    void hidePopupFindMyRobot() override { RobotManager::hidePopupFindMyRobot(); }
};

class FindRobotRig : public RobotRoadRigOf<FindingRobotManager> {
protected:
    static constexpr uint8_t drive = 0x16, rawMotors = 1, stabilization = 12, tank = 51;
    static constexpr uint8_t io = 0x1A, matrixReset = 56;

    FindRobotRig() {
        window = showAlertsWindow(root);
        Analytics::setShared(vocabulary());
        RobotOptionsScenes::registerScenes(SceneRegistry::shared(), [this]() -> RobotManager& { return robot(); });
        PopupFindMyRobotViewController::setRandomForTesting([this](int bound) {
            if (draws.empty()) return bound - 1;
            const int next = draws.front();
            draws.pop_front();
            return next;
        });
        settle();
    }
    ~FindRobotRig() override {
        window->presentations().finishRunningTransition();
        window.reset();
        settle();
        PopupFindMyRobotViewController::setRandomForTesting({});
        SceneRegistry::shared().clear();
        FakeAnimationView::remove();
        SettingConfigHelper::setIsShowFindMyRobotPopup(false);
    }

    // Lets Qt deliver what is waiting (deferred deletes among it), then the queue.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            rig.core.queue.runUntilIdle();
        }
    }
    // Time passes, and what it brings is shown.
    void wait(std::chrono::milliseconds time) {
        pass(time);
        settle();
    }

    // A simulated robot of the model, chosen and brought to ready.
    std::shared_ptr<SimRobot> readyRobot(std::int32_t toyType, int robotType) {
        using namespace std::chrono_literals;
        auto simulated = addRobot(toyType);
        choose(*simulated, robotType);
        pass(3s);
        EXPECT_EQ(state(), RobotState::ready);
        return simulated;
    }

    // The commands the robot took from `from` on, of the device and command.
    static std::vector<SimCommand> commands(const SimRobot& robot, uint8_t device, uint8_t command, std::size_t from = 0) {
        std::vector<SimCommand> found;
        const auto& all = robot.receivedCommands();
        for (std::size_t at = from; at < all.size(); ++at)
            if (all[at].deviceId == device && all[at].commandId == command) found.push_back(all[at]);
        return found;
    }
    // Where the robot's command list stands now.
    static std::size_t mark(const SimRobot& robot) { return robot.receivedCommands().size(); }

    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"findMyRobotPopup", "Find My Robot Popup"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"source", "source"}}},
            {QStringLiteral("propertyValue"),
             QVariantMap{{"connection", "connection"}, {"connectedRobotScreen", "connected robot screen"}}},
        };
        return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
    }

    std::deque<int> draws;
    QPointer<ViewController> root;
    std::unique_ptr<Window> window;
};

}  // namespace kuldar::test
