#pragma once

namespace kuldar {

class SceneRegistry;

// The settings screen's scenes of the storyboard "Main", its segue and its rows' layouts:
// - "Settings": a SettingsViewController;
// - "SettingsNavigation": a drawer whose top screen is "Settings", where the main screens'
//   "settingsSegue" leads (registered here, modal, from "NewMain"; a main navigation container
//   of another scene adds its own);
// - "Acknowledgements": an AcknowledgementsViewController, and "AcknowledgementsNavigation", a
//   drawer whose top screen it is, where the settings screen's "ScrollingText" segue leads;
// - the voice and server environment pickers of the storyboard "ViRed" (the theme picker and the
//   option row are the screens library's, ScreenScenes).
class SettingsScenes {
public:
    static inline constexpr const char* settings = "Settings";
    static inline constexpr const char* settingsNavigation = "SettingsNavigation";
    static inline constexpr const char* acknowledgements = "Acknowledgements";
    static inline constexpr const char* acknowledgementsNavigation = "AcknowledgementsNavigation";
    // The main screens, which open the settings with settingsSegue.
    static inline constexpr const char* mainScene = "NewMain";
    static inline constexpr const char* settingsSegue = "settingsSegue";
    // The drawers' width on a wide window.
    static constexpr double drawerWidth = 600;

    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
