#pragma once

namespace kuldar {

class SceneRegistry;

// The driving screen's scene, "Main" / "Driving": a DrivingViewController over the application's
// robot manager. It replaces the placeholder the main navigation container registers.
class DrivingScenes {
public:
    static inline const char* sceneName = "Driving";
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
