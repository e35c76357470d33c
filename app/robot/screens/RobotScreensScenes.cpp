/*
 * Fills a scene registry with the factories and segues of two storyboards. The factories run when
 * a scene is built, so they can refer to scenes that are registered further down. The choose-robot
 * screen leads to the list of available robots, which leads to the help screens, and the main
 * screens open the whole stack modally. Segues are added through a helper that skips those already
 * present, while scenes are registered on each call.
 */
#include "app/robot/screens/RobotScreensScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/robot/RobotManager.h"
#include "app/robot/screens/AvailableRobotsViewController.h"
#include "app/robot/screens/ChooseRobotViewController.h"
#include "app/robot/screens/ConnectRobotViewController.h"
#include "app/robot/screens/ConnectRobotViewControllerQVX.h"
#include "app/robot/screens/ConnectionNavigationController.h"
#include "app/robot/screens/RevealContainerViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar {

namespace {

constexpr int drawerWidth = 600;

// The storyboard, source and segue identifier together form the key: a segue already registered
// under it stays, and the new one is dropped. A second registration of the scenes therefore adds
// no duplicate segues.
void addSegueOnce(SceneRegistry& registry, const QString& storyboard, const QString& source, SegueTemplate segue) {
    if (!registry.hasSegue(storyboard, source, segue.identifier)) registry.addSegue(storyboard, source, std::move(segue));
}

}  // namespace

void RobotScreensScenes::registerScenes(SceneRegistry& registry, RobotManager* manager) {
    // The factories copy this lambda, and with it the bare pointer, so a given manager must live
    // as long as scenes can still be built. With null, the shared manager is looked up when a
    // scene is built, not during registration.
    const auto robots = [manager]() -> RobotManager& { return manager ? *manager : RobotManager::sharedInstance(); };
    const QString& connection = Storyboard::connectionName;
    const QString& chooseScene = ChooseRobotViewController::sceneIdentifier;
    const QString& availableScene = AvailableRobotsViewController::sceneIdentifier;
    // The root comes from its scene, which carries its segues.
    registry.registerScene(connection, ConnectionNavigationController::sceneIdentifier, [&registry, connection, chooseScene] {
        // This runs when the navigation scene is built, by which time the choose-robot scene
        // registered below must exist. Going through the registry, not through a constructor,
        // gives the root its "availableRobots" segue.
        return new ConnectionNavigationController(registry.instantiate(connection, chooseScene));
    });
    registry.setInitialScene(connection, ConnectionNavigationController::sceneIdentifier);
    registry.registerScene(connection, chooseScene, [robots] { return new ChooseRobotViewController(robots()); });
    registry.registerScene(connection, availableScene, [robots] { return new AvailableRobotsViewController(robots()); });
    registry.registerScene(connection, ConnectRobotViewController::sceneIdentifier, [] { return new ConnectRobotViewController; });
    registry.registerScene(connection, ConnectRobotViewControllerQVX::sceneIdentifier,
                           [] { return new ConnectRobotViewControllerQVX; });
    addSegueOnce(registry, connection, chooseScene, SegueTemplate::push(ChooseRobotViewController::availableRobotsSegue, availableScene));
    // These three identifiers share one help scene, while "qvxConnect" below has a scene of its
    // own.
    for (const char* help : {"kuldarConnect", "ruxelConnect", "trovConnect"})
        addSegueOnce(registry, connection, availableScene,
                     SegueTemplate::push(QString::fromLatin1(help), ConnectRobotViewController::sceneIdentifier));
    addSegueOnce(registry, connection, availableScene,
                 SegueTemplate::push(QStringLiteral("qvxConnect"), ConnectRobotViewControllerQVX::sceneIdentifier));

    // The main screens open the stack with their segue "Connection".
    const QString& main = Storyboard::mainName;
    for (const char* source : {"NewMain", "MainViewController"})
        addSegueOnce(registry, main, QString::fromLatin1(source),
                     SegueTemplate::modal(connection, ConnectionNavigationController::sceneIdentifier, std::nullopt, connection));

    registry.registerScene(main, RevealContainerViewController::sceneIdentifier, [] { return new RevealContainerViewController; });
    // Each drawer gets a new reveal container of its own, separate from the one that the scene
    // above builds.
    registry.registerScene(main, QStringLiteral("ThreeDNavigation"),
                           [] { return new DrawerNavigationController(new RevealContainerViewController, drawerWidth); });
}

}  // namespace kuldar
