#pragma once

namespace kuldar {

class SceneRegistry;

// The popups' scenes of the storyboard "Popups": "AnimationTitleTop" (the animation popup) and
// "Container". Each comes out built and awoken, ready to be configured.
class PopupScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
