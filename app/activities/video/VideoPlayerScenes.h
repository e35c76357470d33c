#pragma once

namespace kuldar {

class SceneRegistry;

// The activities subsystem's screens that others reach through the scene registry: the video
// player (VideoPlayerScreen's storyboard and scene) and the video site's player in its stack
// ("SharedContent" / "YouTubePlayerNav").
class VideoPlayerScenes {
public:
    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
