#pragma once

namespace kuldar {

class SceneRegistry;

// Registers the home page and its five row controllers in the storyboard "CollectionViews", with
// the segues of a content list for each row; the main navigation's Home opens it.
class HomeScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
