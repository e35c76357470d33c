#pragma once

namespace kuldar {

class SceneRegistry;

// Registers the workbook in the Activities storyboard, with the segues of a content list; the
// main navigation's Workbook opens it.
class WorkbookScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
