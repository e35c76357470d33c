/*
 * Asks the shared account manager afresh on each call, so a sign-in or sign-out shows in the next
 * answer and nothing here can go stale.
 */
#include "app/account/AccountSignedInUserSource.h"

#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"

namespace kuldar {

std::optional<QString> AccountSignedInUserSource::currentClassCode() const {
    return AccountManager::sharedInstance().currentClassCode();
}

const Profile* AccountSignedInUserSource::currentProfile() const { return AccountManager::sharedInstance().currentUser(); }

std::optional<SignedInUser> AccountSignedInUserSource::currentUser() const {
    const Profile* user = AccountManager::sharedInstance().currentUser();
    // With nobody signed in there is no record to ask for its kind.
    if (!user) return std::nullopt;
    return SignedInUser{user->isStudent(), user->isInstructor(), user->isParent()};
}

}  // namespace kuldar
