#pragma once

namespace kuldar {

// Told by a class's student list that the assignment was withdrawn from the class (or from its
// last learner), so the assignments list can load again.
class ActivityClassDelegate {
public:
    virtual ~ActivityClassDelegate() = default;
    virtual void assignmentCanceledForClass() = 0;
};

}  // namespace kuldar
