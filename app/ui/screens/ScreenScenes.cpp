/*
 * Makes the theme picker available under its storyboard identifier, through a factory that builds
 * a new screen on each call, and registers the option cell's layout.
 */
#include "app/ui/screens/ScreenScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/screens/SettingOptionTableViewCell.h"
#include "app/ui/screens/ThemeOptionsViewController.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void ScreenScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(Storyboard::viRedName, ThemeOptionsViewController::identifier,
                           [] { return new ThemeOptionsViewController; });
    SettingOptionTableViewCell::registerNib();
}

}  // namespace kuldar
