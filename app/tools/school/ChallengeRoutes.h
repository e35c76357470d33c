#pragma once

namespace kuldar {

class SchoolRouter;

// Challenges: starting one for an activity, its answers (text and photo), attached programs, media uploads and the teacher's approval.
class ChallengeRoutes {
public:
    static void addTo(SchoolRouter& router);
};

}  // namespace kuldar
