/*
 * Registers one factory for each of the four special popups, under the storyboard name they share
 * and the scene identifier that each type declares.
 */
#include "app/ui/popups/special/SpecialPopupScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/special/PopupViewControllerDownloadCSV.h"
#include "app/ui/popups/special/PopupViewControllerLegalAcceptance.h"
#include "app/ui/popups/special/PopupViewControllerPreference.h"
#include "app/ui/popups/special/PopupViewControllerVerify.h"

namespace kuldar {

namespace {
// T must have a static sceneIdentifier and be a type that PopupViewController::make can build; the
// popup is made only when the lambda is called.
template <typename T>
void registerPopup(SceneRegistry& registry) {
    registry.registerScene(Storyboard::popupsName, T::sceneIdentifier, [] { return PopupViewController::make<T>(); });
}
}  // namespace

void SpecialPopupScenes::registerScenes(SceneRegistry& registry) {
    registerPopup<PopupViewControllerPreference>(registry);
    registerPopup<PopupViewControllerVerify>(registry);
    registerPopup<PopupViewControllerLegalAcceptance>(registry);
    registerPopup<PopupViewControllerDownloadCSV>(registry);
}

}  // namespace kuldar
