/*
 * Gives the scene registry a factory for the recorder screen, keyed by the editor's storyboard
 * name and the recorder's scene identifier. Each call makes a new controller without a parent.
 */
#include "app/activities/media/recorder/VideoRecorderScenes.h"

#include "app/activities/media/recorder/VideoRecorderViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/program/editor/EditorViewController.h"

namespace kuldar {

void VideoRecorderScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(EditorViewController::storyboardName, CanvasVideoRecorder::sceneIdentifier,
                           [] { return new VideoRecorderViewController; });
}

}  // namespace kuldar
