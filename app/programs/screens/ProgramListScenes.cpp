/*
 * Fills the scene registry with the programs lists and the segues leading out of them. Each scene
 * is handed over as a factory, so registering builds no controller. Segues are added under a
 * storyboard and a source scene: one loop gives both lists the shared content segues and the
 * canvas segue, and the user's own list then gets its detail and editor segues. The editor's segue
 * is the custom one, whose presentation runs through presentEditor.
 */
#include "app/programs/screens/ProgramListScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/programs/editing/EditProgramViewController.h"
#include "app/programs/screens/KuldarProgramsViewController.h"
#include "app/programs/screens/MyProgramsViewController.h"
#include "app/programs/screens/ProgramsContainerViewController.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

namespace {

// The metadata editor comes up in a stack of its own over the whole window.
void presentEditor(Segue& segue) {
    ViewController* source = segue.source();
    ViewController* editor = segue.destination();
    // A segue lacking either end is dropped before the stack is made, so no navigation controller
    // is created without a screen to present it.
    if (!source || !editor) return;
    auto* stack = new NavigationController(editor);
    stack->setModalPresentationStyle(PresentationStyle::FullWindow);
    source->present(stack, true);
}

// The canvas lives in its own storyboard, so the template names that storyboard beside the scene;
// the source is the list scene passed in.
void addProgramScreenSegue(SceneRegistry& registry, const QString& scene) {
    registry.addSegue(Storyboard::programsName, scene,
                      SegueTemplate::modal(ProgramContentCollectionViewController::canvasSegue, CanvasContainerViewController::sceneIdentifier,
                                           PresentationStyle::FullWindow, CanvasContainerViewController::storyboardName));
}

}  // namespace

void ProgramListScenes::registerScenes(SceneRegistry& registry) {
    const QString& programs = Storyboard::programsName;
    const QString& myPrograms = MyProgramsViewController::sceneIdentifier;
    const QString& samples = KuldarProgramsViewController::sceneIdentifier;
    registry.registerScene(programs, myPrograms, [] { return new MyProgramsViewController; });
    registry.registerScene(programs, samples, [] { return new KuldarProgramsViewController; });
    registry.registerScene(programs, ProgramsContainerViewController::sceneIdentifier, [] { return new ProgramsContainerViewController; });
    registry.setInitialScene(programs, ProgramsContainerViewController::sceneIdentifier);
    // Both lists need the same outgoing segues; a further list scene would have to join this loop
    // to open programs.
    for (const QString& scene : {myPrograms, samples}) {
        ContentCollectionViewController::registerSegues(registry, programs, scene);
        addProgramScreenSegue(registry, scene);
    }
    registry.addSegue(programs, myPrograms,
                      SegueTemplate::modal(MyProgramsViewController::myProgramDetailSegue,
                                           ContentCollectionViewController::programDetailsScene, std::nullopt, Storyboard::mainName));
    // Only the user's list gets this here; the samples scene has no editor segue from this code.
    addEditProgramSegue(registry, myPrograms);
}

void ProgramListScenes::addEditProgramSegue(SceneRegistry& registry, const QString& scene) {
    registry.addSegue(Storyboard::programsName, scene,
                      SegueTemplate::custom(MyProgramsViewController::editProgramSegue, EditProgramViewController::sceneIdentifier,
                                            presentEditor, EditProgramViewController::storyboardName));
}

}  // namespace kuldar
