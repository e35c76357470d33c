#include "app/program/editor/EditorScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/program/editor/VWWebBrowserViewController.h"

namespace kuldar {

void EditorScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(VWWebBrowserViewController::storyboardName, VWWebBrowserViewController::sceneIdentifier,
                           [] { return new VWWebBrowserViewController; });
}

}  // namespace kuldar
