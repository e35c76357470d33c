#pragma once

#include <QString>

namespace kuldar {

class SceneRegistry;

// The programs lists: "Programs" / "MyPrograms" and "KuldarPrograms" with the screens they open
// (program details, the program screen, the metadata editor, the filter screen), and their paged
// container, the storyboard's initial scene "Programs".
class ProgramListScenes {
public:
    static void registerScenes(SceneRegistry& registry);
    // The metadata editor of a user's programs list scene of the "Programs" storyboard, in a stack
    // of its own over the whole window (the card menu's "Edit Program").
    static void addEditProgramSegue(SceneRegistry& registry, const QString& scene);
};

}  // namespace kuldar
