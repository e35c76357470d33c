#pragma once

namespace kuldar {

class SceneRegistry;

// The pickers' own screens: the photo grid ("CollectionViews" / "AccessibleAssetPickerViewController").
class PickerScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
