/*
 * Registers a factory for each popup scene under the storyboard's name. The factories go through
 * PopupViewController::make, so awakeFromNib runs after the whole constructor and can measure the
 * widgets it built.
 */
#include "app/ui/popups/base/PopupScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/base/PopupViewControllerContainer.h"

namespace kuldar {

void PopupScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(Storyboard::popupsName, QStringLiteral("AnimationTitleTop"),
                           [] { return PopupViewController::make<PopupViewControllerAnimation>(); });
    registry.registerScene(Storyboard::popupsName, QStringLiteral("Container"),
                           [] { return PopupViewController::make<PopupViewControllerContainer>(); });
}

}  // namespace kuldar
