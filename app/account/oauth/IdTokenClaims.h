#pragma once

#include "app/account/oauth/GoogleSignInClient.h"

#include <QString>

#include <optional>

namespace kuldar {

// The user an ID token names, read from its claims ("email", "given_name", "family_name"). The
// token's signature is not checked here: the account service checks it before it trusts the
// token, and the names only fill in forms. None when the token is no JWT.
class IdTokenClaims {
public:
    static std::optional<GoogleUser> userOf(const QString& idToken);
};

}  // namespace kuldar
