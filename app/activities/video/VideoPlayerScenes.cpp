/*
 * Registers two player scenes, each with a factory that makes a new screen at every call.
 */
#include "app/activities/video/VideoPlayerScenes.h"

#include "app/activities/video/VideoPlayerViewController.h"
#include "app/activities/video/YouTubeVideoPlayerViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/screens/NavigationController.h"

namespace kuldar {

void VideoPlayerScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(VideoPlayerScreen::storyboardName, VideoPlayerScreen::sceneIdentifier,
                           [] { return new VideoPlayerViewController; });
    // The factory returns the navigation controller, not the player, so code that needs the player
    // itself has to reach it through that stack.
    registry.registerScene(YouTubeVideoPlayerViewController::storyboardName, YouTubeVideoPlayerViewController::sceneIdentifier,
                           [] { return new NavigationController(new YouTubeVideoPlayerViewController); });
}

}  // namespace kuldar
