#include "app/shell/settings/SettingsScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/shell/settings/AcknowledgementsViewController.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void SettingsScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(Storyboard::mainName, QString::fromLatin1(acknowledgements),
                           [] { return new AcknowledgementsViewController; });
}

}  // namespace kuldar
