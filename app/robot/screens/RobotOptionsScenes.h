#pragma once

#include <QString>

#include <functional>

namespace kuldar {

class RobotManager;
class SceneRegistry;

// The scenes of the find-my-robot popup ("Popups" / "PopupFindMyRobotViewController",
// which robot management shows after a connection) and the robot options sheet ("Main" /
// "RobotOptionsNavigation", its stack, around "RobotOptionsTableViewController"). Screens open the
// sheet with the segue "robotOptions": the main screen's is registered here; a canvas adds its
// own to the same scene and sets the sheet's virtualEnv in prepareForSegue. The sheet closes by
// the unwinds "unwindToCanvas" (to a screen with the unwind action "unwindToCanvas") and
// "unwindAndExitSegue" (action "unwindAndExit"); without such a screen below, it just goes.
class RobotOptionsScenes {
public:
    static inline const QString storyboard = QStringLiteral("Main");
    static inline const QString robotOptionsNavigationScene = QStringLiteral("RobotOptionsNavigation");
    static inline const QString robotOptionsScene = QStringLiteral("RobotOptionsTableViewController");
    static inline const QString robotOptionsSegue = QStringLiteral("robotOptions");
    static inline const QString unwindToCanvasAction = QStringLiteral("unwindToCanvas");
    static inline const QString unwindAndExitAction = QStringLiteral("unwindAndExit");
    // The main screen that opens the sheet from its bar.
    static inline const QString mainScene = QStringLiteral("NewMain");

    // The screens reach the robot through the manager the source gives (the application's
    // shared one; tests give their own).
    using RobotManagerSource = std::function<RobotManager&()>;
    static void registerScenes(SceneRegistry& registry, RobotManagerSource robotManager);
};

}  // namespace kuldar
