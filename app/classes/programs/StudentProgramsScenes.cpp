/*
 * Registers the learner's own list, the shared list and the share sheet as scenes, then adds the
 * segues that lead on from the two lists. The screens perform these segues by identifier, so the
 * identifiers given here must be the constants the screens use.
 */
#include "app/classes/programs/StudentProgramsScenes.h"

#include "app/classes/programs/RurorivadShareOptionsViewController.h"
#include "app/classes/programs/StudentMyProgramsViewController.h"
#include "app/classes/programs/StudentProgramsViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/programs/screens/ProgramListScenes.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

namespace {

// The details screen lives in the main storyboard while the lists are in the programs one, so the
// target storyboard is named explicitly.
void addDetailsSegue(SceneRegistry& registry, const QString& scene, const QString& identifier) {
    registry.addSegue(Storyboard::programsName, scene,
                      SegueTemplate::modal(identifier, ContentCollectionViewController::programDetailsScene, std::nullopt, Storyboard::mainName));
}

}  // namespace

void StudentProgramsScenes::registerScenes(SceneRegistry& registry) {
    const QString& programs = Storyboard::programsName;
    const QString& mine = StudentMyProgramsViewController::sceneIdentifier;
    const QString& shared = StudentProgramsViewController::sceneIdentifier;
    // Each factory makes a new screen per call.
    registry.registerScene(programs, mine, [] { return new StudentMyProgramsViewController; });
    registry.registerScene(programs, shared, [] { return new StudentProgramsViewController; });
    registry.registerScene(RurorivadShareOptionsViewController::storyboardName, RurorivadShareOptionsViewController::sceneIdentifier,
                           [] { return new RurorivadShareOptionsViewController; });
    for (const QString& scene : {mine, shared}) ContentCollectionViewController::registerSegues(registry, programs, scene);
    // The two lists use different identifiers for the same details screen. For the shared list,
    // the program travels as the segue's sender and is put into the screen by prepareForSegue.
    addDetailsSegue(registry, mine, MyProgramsViewController::myProgramDetailSegue);
    addDetailsSegue(registry, shared, StudentProgramsViewController::programDetailSegue);
    // The program screen's drawer comes from the screen's preparation.
    registry.addSegue(programs, mine,
                      SegueTemplate::modal(ProgramContentCollectionViewController::canvasSegue, CanvasContainerViewController::sceneIdentifier,
                                           std::nullopt, CanvasContainerViewController::storyboardName));
    // Added for the learner's own list only; the shared list gets neither this segue nor the
    // canvas one from here.
    ProgramListScenes::addEditProgramSegue(registry, mine);
}

}  // namespace kuldar
