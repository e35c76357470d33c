#pragma once

namespace kuldar {

class SceneRegistry;

// The activity list pages of the Activities section in the storyboard "Activities": the maker's
// and the community's lists, each with the list screens' segues (details drawers, filter screen),
// and the tabbed container of the lists, the storyboard's initial scene.
// The main navigation's sub-sections and its teachers' and parents' Activities open them.
class ActivityListScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
