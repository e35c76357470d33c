#pragma once

namespace kuldar {

class SceneRegistry;

// A class-code learner's program screens, "Programs" / "StudentMyPrograms" and "StudentPrograms"
// (in place of the main navigation's placeholders), with the screens they open, and the
// share-options sheet "Programs" / "rurorivadShareOptions".
class StudentProgramsScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
