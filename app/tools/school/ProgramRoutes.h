#pragma once

namespace kuldar {

class SchoolRouter;

// Programs: the user's list pages, upload, update, delete, their files, the maker's samples, likes and the gallery.
class ProgramRoutes {
public:
    static void addTo(SchoolRouter& router);
};

}  // namespace kuldar
