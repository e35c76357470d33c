/*
 * Registers a factory for each of the two section bars under the main storyboard's name. The
 * lambdas capture nothing, so they can run long after this call, and each run makes a new bar
 * without a parent.
 */
#include "app/ui/kit/bars/SectionNavScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/bars/MainSectionNavViewController.h"
#include "app/ui/kit/bars/SubSectionNavViewController.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void SectionNavScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(Storyboard::mainName, QString::fromLatin1(mainSectionNav),
                           [] { return new MainSectionNavViewController; });
    registry.registerScene(Storyboard::mainName, QString::fromLatin1(subSectionNav),
                           [] { return new SubSectionNavViewController; });
}

}  // namespace kuldar
