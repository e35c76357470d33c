#pragma once

namespace kuldar {

class SchoolRouter;

// Classes: the teacher's classes, assigning an activity, the assignments with every learner's progress, cancelling them, and the class-code learners' shared programs.
class ClassRoutes {
public:
    static void addTo(SchoolRouter& router);
};

}  // namespace kuldar
