#pragma once

namespace kuldar {

class SchoolRouter;

// Sign-in (password, class code, token refresh), sign-up with its checks, activation, the age
// check, profiles and account deletion.
class AccountRoutes {
public:
    static void addTo(SchoolRouter& router);
};

}  // namespace kuldar
