/*
 * Makes the sheets reachable for code that does not build them itself: the registry gets a factory
 * for each scene, and the canvas activities get a function that makes the new-program sheet and
 * shows it over their presenter.
 */
#include "app/programs/ProgramsScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/program/canvas/ApplicationCanvasActivities.h"
#include "app/programs/NewProgramViewController.h"
#include "app/programs/editing/EditProgramViewController.h"

namespace kuldar {

void ProgramsScenes::registerScenes(SceneRegistry& registry) {
    const QString& programs = NewProgramViewController::storyboardName;
    registry.registerScene(programs, NewProgramViewController::sceneIdentifier, [] { return new NewProgramViewController; });
    registry.registerScene(programs, EditProgramViewController::sceneIdentifier, [] { return new EditProgramViewController; });
    // The program screen sits below this library: its activity mode asks for the sheet through this.
    ApplicationCanvasActivities::installNewProgramSheet(
        [](ViewController& presenter, const QString& title, CanvasActivities::NewProgramCompletion completion) {
            // Offers no Virtual Bot and suppresses the upload, so the program reaches the
            // completion unstored.
            NewProgramViewController::createWithTitle(title, false, std::move(completion), true)->showFromViewController(presenter);
        });
}

}  // namespace kuldar
