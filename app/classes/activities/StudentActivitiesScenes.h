#pragma once

namespace kuldar {

class SceneRegistry;

// Registers a class-code student's Activities page in the storyboard "CollectionViews", the main
// navigation's section for it, and its My Activities list in "Activities" with a content list's
// segues.
class StudentActivitiesScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
