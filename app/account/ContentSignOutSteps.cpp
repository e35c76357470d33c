/*
 * Binds the content layer's shared objects to a sign-out: shared() makes the steps, and addTo()
 * hands them to the account manager in order.
 */
#include "app/account/ContentSignOutSteps.h"

#include "app/account/AccountManager.h"
#include "app/content/ActivityManager.h"
#include "app/content/ContentManager.h"
#include "app/content/SyncingChallengeController.h"

namespace kuldar {

ContentSignOutSteps ContentSignOutSteps::shared() {
    return {[] { SyncingChallengeController::cancelShared(); }, [] { ContentManager::sharedInstance().clearData(); },
            [] { ActivityManager::sharedInstance().clearData(); }, {}};
}

void ContentSignOutSteps::addTo(AccountManager& accounts) const {
    accounts.addBeforeSignOut(cancelChallengeSync);
    accounts.addClearOnSignOut(clearPrograms);
    // An empty std::function throws when called, so a missing sensor step, as shared() leaves it,
    // is not registered.
    if (clearSensorSamples) accounts.addClearOnSignOut(clearSensorSamples);
    accounts.addClearOnSignOut(clearChallenges);
}

}  // namespace kuldar
