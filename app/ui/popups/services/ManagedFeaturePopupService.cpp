/*
 * Turns a feature's configuration value into a yes or no, and puts the warning up through the base
 * class when the answer is yes.
 */
#include "app/ui/popups/services/ManagedFeaturePopupService.h"

#include "app/foundation/core/AppConfigManager.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

namespace kuldar {

ManagedFeaturePopupService::ManagedFeaturePopupService(AppConfigManager& appConfig, QObject* parent)
    : BasePopupService(parent), appConfig_(appConfig) {}

bool ManagedFeaturePopupService::showWith(AppConfigType type) {
    const bool managed = isOptionType(type) ? appConfig_.optionValueFor(type) != AppConfigOptionValue::AllowUserControl
                                            : !appConfig_.boolValueFor(type);
    if (!managed) return false;
    PopupViewControllerAnimation* warning = PopupFactory::managedFeatureWarningPopup();
    // Held before it is presented: present() may delete the popup at once, and the base's weak
    // pointer then clears itself. The answer is still true in that case.
    setPopup(warning);
    present(warning);
    return true;
}

}  // namespace kuldar
