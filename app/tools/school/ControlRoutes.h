#pragma once

namespace kuldar {

class SchoolRouter;

// The switches of a running simulated school, for a person trying the application: activate an account, set and clear faults. Only on the school's own loopback address, outside the service's roots.
class ControlRoutes {
public:
    static void addTo(SchoolRouter& router);
};

}  // namespace kuldar
