/*
 * Fills a scene registry with the editor's screens and the ways from the editor screen to three
 * others, under the one storyboard name EditorViewController gives. A scene is registered as a
 * factory, so nothing is built here; a screen comes into being when its factory is called. The
 * segues refer to their targets by scene name, which ties them to the registrations: a renamed
 * scene must change in both places.
 */
#include "app/program/editor/EditorScenes.h"

#include "app/platform/PresentationStyle.h"
#include "app/platform/SceneRegistry.h"
#include "app/program/editor/EditorViewController.h"
#include "app/program/editor/MatrixAnimationLoadingModalViewController.h"
#include "app/program/editor/VWWebBrowserViewController.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/alerts/WebBrowserViewController.h"

namespace kuldar {

void EditorScenes::registerScenes(SceneRegistry& registry) {
    const QString program = EditorViewController::storyboardName;
    registry.registerScene(program, VWWebBrowserViewController::sceneIdentifier, [] { return new VWWebBrowserViewController; });
    registry.registerScene(program, EditorViewController::sceneIdentifier, [] { return new EditorViewController; });
    registry.registerScene(program, MatrixAnimationLoadingModalViewController::sceneIdentifier,
                           [] { return new MatrixAnimationLoadingModalViewController; });
    registry.registerScene(program, canvasWebNavigationScene, [] { return new NavigationController(new WebBrowserViewController); });
    // The same browser class as the plain scene above, here as the root of a stack.
    // EditorViewController's destructor looks for the virtual world as the top controller of a
    // presented stack, so the wrapping matters there.
    registry.registerScene(program, virtualWorldNavigationScene,
                           [] { return new NavigationController(new VWWebBrowserViewController); });
    const QString editor = EditorViewController::sceneIdentifier;
    registry.addSegue(program, editor, SegueTemplate::modal(EditorViewController::canvasWebSegue, canvasWebNavigationScene,
                                                            PresentationStyle::FullWindow));
    registry.addSegue(program, editor, SegueTemplate::modal(EditorViewController::virtualWorldSegue, virtualWorldNavigationScene,
                                                            PresentationStyle::FullWindow));
    // Only the target's name is given; no factory in this function makes that scene.
    registry.addSegue(program, editor, SegueTemplate::modal(EditorViewController::sensorDataSegue, sensorDataScene,
                                                            PresentationStyle::FullWindow));
}

}  // namespace kuldar
