#pragma once

#include "app/foundation/core/SignedInUserSource.h"

namespace kuldar {

// Who is signed in, as the section bars, the main navigation container and the content records
// read it, from the account manager: its class code and its current user.
class AccountSignedInUserSource : public SignedInUserSource {
public:
    std::optional<QString> currentClassCode() const override;
    std::optional<SignedInUser> currentUser() const override;
    const Profile* currentProfile() const override;
};

}  // namespace kuldar
