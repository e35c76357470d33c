#pragma once

namespace kuldar {

class SceneRegistry;

// A class-code learner's program screens, "Programs" / "StudentMyPrograms" and "StudentPrograms"
// (the main navigation's sections for them), with the screens they open, and the
// share-options sheet "Programs" / "rurorivadShareOptions".
class StudentProgramsScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
