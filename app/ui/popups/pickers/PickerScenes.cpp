/*
 * Ties the photo grid's scene identifier to a function making a new picker, the same identifier
 * AccessibleAssetPickerViewController::pickerWith asks for.
 */
#include "app/ui/popups/pickers/PickerScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerViewController.h"

namespace kuldar {

void PickerScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(Storyboard::collectionViewsName, AccessibleAssetPickerViewController::sceneIdentifier,
                           [] { return new AccessibleAssetPickerViewController; });
}

}  // namespace kuldar
