#pragma once

namespace kuldar {

class SceneRegistry;

// The filter screen and its dropdown list, where the content lists' filter segue finds them.
class FilterScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
