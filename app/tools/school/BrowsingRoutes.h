#pragma once

namespace kuldar {

class SchoolRouter;

// What the browsing screens read: the filter vocabulary, announcements and their read marks, content packs and hosted firmware.
class BrowsingRoutes {
public:
    static void addTo(SchoolRouter& router);
};

}  // namespace kuldar
