#include "app/ui/popups/services/NoUserDataPopupService.h"

#include "app/foundation/core/UserDefaultHelper.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/special/PopupViewControllerPreference.h"
#include "app/ui/popups/special/PreferenceType.h"

#include <algorithm>

namespace kuldar {

NoUserDataPopupService::NoUserDataPopupService(QObject* parent) : BasePopupService(parent) {}

NoUserDataPopupService::~NoUserDataPopupService() { delete preferencePopupVC_.data(); }

// Every step's action holds the service weakly: a screen that lets go of it ends the exchange.
void NoUserDataPopupService::show() {
    PopupViewControllerAnimation* instruction = PopupFactory::noDataModeInstructionPopupWithOkAction(
        [self = QPointer<NoUserDataPopupService>(this)] {
            if (self) self->showPreferences();
        });
    setPopup(instruction);
    present(instruction);
}

void NoUserDataPopupService::showPreferences() {
    PopupViewControllerPreference* preferences = PopupFactory::noDataPreferencePopupWithOkAction(
        [self = QPointer<NoUserDataPopupService>(this)] {
            if (self) self->preferencesContinued();
        });
    preferencePopupVC_ = preferences;
    present(preferences);
}

// Continuing needs the mode's own switch on; until then the popup stays and waits.
void NoUserDataPopupService::preferencesContinued() {
    if (!preferencePopupVC_) return;
    const QList<bool> states = preferencePopupVC_->preferenceStates();
    const int mode = rawValue(PreferenceType::noUserDataMode);
    const int communityTab = rawValue(PreferenceType::disableCommunityActivitiesTab);
    if (states.size() <= std::max(mode, communityTab) || !states.at(mode)) return;
    const bool disableCommunityActivitiesTab = states.at(communityTab);
    preferencePopupVC_->dismiss();
    showFinalConfirmation(disableCommunityActivitiesTab);
}

void NoUserDataPopupService::showFinalConfirmation(bool disableCommunityActivitiesTab) {
    PopupViewControllerAnimation* confirmation = PopupFactory::noDataFinalConfirmationPopup(
        [self = QPointer<NoUserDataPopupService>(this), disableCommunityActivitiesTab] {
            UserDefaultHelper::setBool(true, UserDefaultKey::enableNoUserDataMode);
            UserDefaultHelper::setBool(disableCommunityActivitiesTab, UserDefaultKey::disableCommunityActivitiesTabInNoDataMode);
            if (self) self->confirm();
        });
    setPopup(confirmation);
    present(confirmation);
}

// The service's dismissal, letting go of the final popup first: "ENABLE" stays usable while its
// popup collapses, and a second press must report nothing more; and the completion may well end
// the screen that owns the service.
void NoUserDataPopupService::confirm() {
    PopupViewController* confirmation = popup();
    if (!confirmation) return;
    setPopup(nullptr);
    confirmation->dismiss();
    if (const Completion done = completion()) done();
}

}  // namespace kuldar
