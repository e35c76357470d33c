#pragma once

namespace kuldar {

class SceneRegistry;

// The settings screen's scenes of the storyboard "Main": so far "Acknowledgements" (an
// AcknowledgementsViewController), which the settings screen's "ScrollingText" segue shows as the
// top screen of a drawer.
class SettingsScenes {
public:
    static inline constexpr const char* acknowledgements = "Acknowledgements";

    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
