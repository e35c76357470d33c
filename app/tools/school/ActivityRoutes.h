#pragma once

namespace kuldar {

class SchoolRouter;

// Activities: the list pages with their filters, details, likes, theme tags and the activity codes.
class ActivityRoutes {
public:
    static void addTo(SchoolRouter& router);
};

}  // namespace kuldar
