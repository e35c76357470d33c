#pragma once

namespace kuldar {

class SceneRegistry;

// The program screen, "Program" / "CanvasContainerViewController", with its segues: the canvas
// (the editor screen) embedded as it loads, "Connection" to the robot connection screens,
// "robotOptions" to the robot options sheet ("Main" / "RobotOptionsNavigation") and
// "unwindToNavContainerSegue" back to the screen below that has the action
// "unwindToNavContainer" (the programs list).
class CanvasScenes {
public:
    static inline const char* unwindAction = "unwindToNavContainer";
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
