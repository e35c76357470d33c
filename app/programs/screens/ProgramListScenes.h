#pragma once

namespace kuldar {

class SceneRegistry;

// The programs lists: "Programs" / "MyPrograms" and "KuldarPrograms" with the screens they open
// (program details, the program screen, the metadata editor, the filter screen), and their paged
// container, the storyboard's initial scene "Programs".
class ProgramListScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
