#pragma once

#include "app/foundation/core/SignedInUserSource.h"

namespace kuldar {

// Who is signed in, as the section bars and the main navigation container read it, from the
// account manager: its class code and the kind of its current user.
class AccountSignedInUserSource : public SignedInUserSource {
public:
    std::optional<QString> currentClassCode() const override;
    std::optional<SignedInUser> currentUser() const override;
};

}  // namespace kuldar
