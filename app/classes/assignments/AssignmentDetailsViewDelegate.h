#pragma once

#include <memory>

namespace kuldar {

class ClassStudentModel;

// Told by a student's answer review what the teacher did, so the class's student list can follow
// (the review closes itself only when the list says so).
class AssignmentDetailsViewDelegate {
public:
    virtual ~AssignmentDetailsViewDelegate() = default;
    virtual void approvedAssignmentForStudent(const std::shared_ptr<ClassStudentModel>& student) = 0;
    virtual void cancelledAssignmentForStudent(const std::shared_ptr<ClassStudentModel>& student) = 0;
};

}  // namespace kuldar
