#pragma once

namespace kuldar {

class SceneRegistry;

// Registers the camera recorder as "Program" / "VideoRecorderViewController", the scene the
// program screen's camera option opens.
class VideoRecorderScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
