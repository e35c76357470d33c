#pragma once

namespace kuldar {

class SceneRegistry;

// The activity's steps list, which the program screen makes by name in activity mode.
class ActivityStepScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
