#pragma once

namespace kuldar {

class SceneRegistry;

// The scenes and layouts of the screen helpers, registered once at start-up: the theme picker
// ("ViRed"/"ThemeOptionsViewController") and the settings row layout
// ("SettingOptionTableViewCell").
class ScreenScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
