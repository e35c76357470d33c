/*
 * Enters the program screen in the scene registry together with the ways out of it: the embedded
 * canvas, two modal screens and the unwind. The screen later performs these segues by identifier,
 * so registration has to come first.
 */
#include "app/program/canvas/CanvasScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/editor/EditorViewController.h"
#include "app/robot/screens/RobotOptionsScenes.h"

namespace kuldar {

namespace {

// A segue already registered under the same identifier for this source is kept, so the earlier one
// wins and a repeated call adds no duplicate.
void addSegueOnce(SceneRegistry& registry, const QString& storyboard, const QString& source, SegueTemplate segue) {
    if (!registry.hasSegue(storyboard, source, segue.identifier)) registry.addSegue(storyboard, source, std::move(segue));
}

}  // namespace

void CanvasScenes::registerScenes(SceneRegistry& registry) {
    using Screen = CanvasContainerViewController;
    const QString program = Screen::storyboardName;
    const QString scene = Screen::sceneIdentifier;
    registry.registerScene(program, scene, [] { return new CanvasContainerViewController; });
    // The container name must match the object name buildToolbar gives the canvas holder.
    addSegueOnce(registry, program, scene, SegueTemplate::embed(Screen::canvasEmbedSegue, EditorViewController::sceneIdentifier,
                                                           QStringLiteral("canvasContainerView")));
    addSegueOnce(registry, program, scene, SegueTemplate::modal(Screen::connectionSegue, QStringLiteral("ConnectionNavigation"),
                                                           std::nullopt, QStringLiteral("Connection")));
    addSegueOnce(registry, program, scene, SegueTemplate::modal(Screen::robotOptionsSegue, RobotOptionsScenes::robotOptionsNavigationScene,
                                                           std::nullopt, RobotOptionsScenes::storyboard));
    addSegueOnce(registry, program, scene, SegueTemplate::unwind(Screen::unwindSegue, QString::fromLatin1(unwindAction)));
}

}  // namespace kuldar
