/*
 * Registers factories that build the filter screen and its dropdown list, each under its own
 * storyboard name and scene identifier; FilterViewController looks the dropdown list up by that
 * pair when a dropdown is tapped.
 */
#include "app/browse/filters/FilterScenes.h"

#include "app/browse/filters/FilterDropdownViewController.h"
#include "app/browse/filters/FilterViewController.h"
#include "app/platform/SceneRegistry.h"

namespace kuldar {

void FilterScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(FilterViewController::storyboardName, FilterViewController::sceneIdentifier, [] { return new FilterViewController; });
    registry.registerScene(FilterDropdownViewController::storyboardName, FilterDropdownViewController::sceneIdentifier,
                           [] { return new FilterDropdownViewController; });
}

}  // namespace kuldar
