#pragma once

namespace kuldar {

class SchoolRouter;

// The service's web site as far as the application links to it: small pages titled by what the
// link is for (signing up, a forgotten password, the profile's settings, the family page, a
// shared program's preview, the terms and the privacy policies, activating an account), so that a link opened from the
// application shows where it leads.
class WebPageRoutes {
public:
    static void addTo(SchoolRouter& router);
};

}  // namespace kuldar
