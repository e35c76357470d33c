#pragma once

namespace kuldar {

class SceneRegistry;

// Registers a teacher's assignments list in the Activities storyboard, the activities
// container's last page, with the segues of a content list and the pop-out card of an
// assignment's classes; the activity details' class picker; a class's learners in their drawer,
// the segue to a learner's review and the review itself.
class AssignmentScenes {
public:
    static void registerScenes(SceneRegistry& registry);

private:
    static void registerClassDetails(SceneRegistry& registry);
};

}  // namespace kuldar
