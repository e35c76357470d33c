#pragma once

namespace kuldar {

class SceneRegistry;

// The programs library's sheets: the new-program sheet "Programs" / "newProgram" and the metadata
// editor "Programs" / "EditProgram"; the lists register their own scenes.
class ProgramsScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
