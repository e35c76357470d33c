/*
 * Teaches the scene registry to build the find-my-robot popup, the robot options sheet and the
 * stack around it, and joins the sheet to the screens near it by segues. The stack's factory gets
 * its sheet from the same registry. The manager source is asked only when a popup or sheet is
 * built, so registration itself needs no manager.
 */
#include "app/robot/screens/RobotOptionsScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/robot/FindMyRobotPopup.h"
#include "app/robot/screens/PopupFindMyRobotViewController.h"
#include "app/robot/screens/RobotOptionsNavigationController.h"
#include "app/robot/screens/RobotOptionsTableViewController.h"

namespace kuldar {

void RobotOptionsScenes::registerScenes(SceneRegistry& registry, RobotManagerSource robotManager) {
    registry.registerScene(FindMyRobotPopup::storyboard, FindMyRobotPopup::scene,
                           [robotManager] { return new PopupFindMyRobotViewController(robotManager()); });
    registry.registerScene(storyboard, robotOptionsScene,
                           [robotManager] { return new RobotOptionsTableViewController(robotManager()); });
    registry.registerScene(storyboard, robotOptionsNavigationScene, [&registry] {
        auto* sheet = registry.instantiateAs<RobotOptionsTableViewController>(storyboard, robotOptionsScene);
        return new RobotOptionsNavigationController(sheet);
    });
    // A segue already registered for the scene under the same identifier stays as it is, so a
    // repeated call neither doubles nor replaces it.
    const auto addOnce = [&registry](const QString& scene, SegueTemplate segue) {
        if (!registry.hasSegue(storyboard, scene, segue.identifier)) registry.addSegue(storyboard, scene, std::move(segue));
    };
    addOnce(robotOptionsScene,
            SegueTemplate::unwind(RobotOptionsTableViewController::unwindToCanvasSegue, unwindToCanvasAction));
    addOnce(robotOptionsScene,
            SegueTemplate::unwind(RobotOptionsTableViewController::unwindAndExitSegue, unwindAndExitAction));
    addOnce(mainScene, SegueTemplate::modal(robotOptionsSegue, robotOptionsNavigationScene));
}

}  // namespace kuldar
