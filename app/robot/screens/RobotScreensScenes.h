#pragma once

namespace kuldar {

class RobotManager;
class SceneRegistry;

// The robot connection screens and the robot-model screen, by scene:
// - storyboard "Connection": its initial scene "ConnectionNavigation" (the stack rooted at the
//   choose-robot screen), "ChooseRobot", "AvailableRobots", "ConnectRobot", "ConnectRobotQVX", and
//   their segues ("availableRobots"; the help segues by model);
// - storyboard "Main": the modal segue "Connection" from the main screens ("NewMain",
//   "MainViewController"), the robot-model screen "RevealContainer" and the drawer
//   "ThreeDNavigation" that the main navigation's "threeDSegue" opens.
// The screens act through `manager`, or the shared robot manager when none is given.
class RobotScreensScenes {
public:
    static void registerScenes(SceneRegistry& registry, RobotManager* manager = nullptr);
};

}  // namespace kuldar
