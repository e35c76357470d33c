#pragma once

namespace kuldar {

class SceneRegistry;

// The least of the programs library until it lands: the stand-in list as "Programs" /
// "MyPrograms" and as the storyboard's first scene "Programs", and the new-program sheet
// "Programs" / "newProgram".
class ProgramsScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
