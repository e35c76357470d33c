#pragma once

namespace kuldar {

class SceneRegistry;

// Registers the workbook in the Activities storyboard, with the segues of a content list, in
// place of the navigation's placeholder for it.
class WorkbookScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
