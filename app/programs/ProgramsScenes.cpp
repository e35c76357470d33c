#include "app/programs/ProgramsScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/programs/NewProgramViewController.h"
#include "app/programs/ProgramsStandInViewController.h"

namespace kuldar {

void ProgramsScenes::registerScenes(SceneRegistry& registry) {
    const QString programs = ProgramsStandInViewController::storyboardName;
    const auto list = [] { return new ProgramsStandInViewController; };
    registry.registerScene(programs, ProgramsStandInViewController::sceneIdentifier, list);
    registry.registerScene(programs, QStringLiteral("Programs"), list);
    registry.registerScene(programs, NewProgramViewController::sceneIdentifier, [] { return new NewProgramViewController; });
}

}  // namespace kuldar
