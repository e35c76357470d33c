#pragma once

namespace kuldar {

class SceneRegistry;

// The "Main" storyboard's initial scene: the main tab screen with its tabs.
class MainScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
