#pragma once

namespace kuldar {

class SceneRegistry;

// The activities subsystem's screens that others reach through the scene registry: so far the
// video player (VideoPlayerScreen's storyboard and scene).
class VideoPlayerScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
