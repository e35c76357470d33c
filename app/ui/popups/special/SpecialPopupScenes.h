#pragma once

namespace kuldar {

class SceneRegistry;

// The special popups' scenes of the storyboard "Popups": "popupPreference", "PopupVerify",
// "LegalAcceptance" and "DownloadCSV". Each comes out built and awoken, ready to be configured.
class SpecialPopupScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
