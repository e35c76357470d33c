#include "app/activities/video/VideoPlayerScenes.h"

#include "app/activities/video/VideoPlayerViewController.h"
#include "app/platform/SceneRegistry.h"

namespace kuldar {

void VideoPlayerScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(VideoPlayerScreen::storyboardName, VideoPlayerScreen::sceneIdentifier,
                           [] { return new VideoPlayerViewController; });
}

}  // namespace kuldar
