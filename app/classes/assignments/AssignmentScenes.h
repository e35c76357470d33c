#pragma once

namespace kuldar {

class SceneRegistry;

// Registers a teacher's assignments list in the Activities storyboard, in place of the
// container's placeholder page, with the segues of a content list and the pop-out card of an
// assignment's classes.
class AssignmentScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
