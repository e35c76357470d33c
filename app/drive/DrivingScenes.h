#pragma once

namespace kuldar {

class SceneRegistry;

// The driving screen's scene, "Main" / "Driving": a DrivingViewController over the application's
// robot manager; the main navigation container and the program screen open it by this name.
class DrivingScenes {
public:
    static inline const char* sceneName = "Driving";
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
